/*
 * Implements a text label that acts as a hyperlink. Mouse release and activation keys both end in
 * open(), which either hands url_ to the desktop or, when it is empty, emits clicked() or reports
 * an error. Error boxes go through one replaceable function shared by every label. Hover state
 * lives only in the font's italic flag, so there is no separate member to keep in step.
 */
#include "widgets/LinkLabel.h"

#include "widgets/PropertyChange.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace widgets {

namespace {

void messageBoxError(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

// The function-local static is built on first use, and returning it by reference lets
// setErrorBox() replace it for all labels at once.
LinkLabel::ErrorBox& errorBox() {
    static LinkLabel::ErrorBox box = messageBoxError;
    return box;
}

// Keypad Enter carries KeypadModifier, so that bit is masked out; Ctrl+Enter still fails the test.
// Auto-repeat is refused so that a held key opens the link once.
bool isActivationKey(const QKeyEvent* event) {
    const int key = event->key();
    return !event->isAutoRepeat() && (event->modifiers() & ~Qt::KeypadModifier) == 0 &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    // Applies bold and underline too, which would otherwise be missing until the pointer first
    // entered.
    setHovered(false);
}

LinkLabel::LinkLabel(const QString& caption, const QString& url, QWidget* parent)
    : LinkLabel(parent) {
    setText(caption);
    setUrl(url);
}

void LinkLabel::setUrl(const QString& url) {
    if (changeProperty(url_, url))
        update();
}

void LinkLabel::setErrorBox(ErrorBox box) {
    // An empty function restores the standard message box; stored as it is, it would throw
    // std::bad_function_call when called.
    errorBox() = box ? std::move(box) : messageBoxError;
}

void LinkLabel::showErrorBox(QWidget* parent, const QString& caption, const QString& text) {
    errorBox()(parent, caption, text);
}

void LinkLabel::open() {
    if (url_.isEmpty()) {
        // The error box appears only if nothing is connected to clicked(), so a connected label
        // needs no address.
        if (isSignalConnected(QMetaMethod::fromSignal(&LinkLabel::clicked)))
            emit clicked();
        else
            showErrorBox(window(), QStringLiteral("Fehler"),
                         QStringLiteral("Keine URL angegeben!"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(url_)))
        showErrorBox(window(), QStringLiteral("Fehler!"),
                     QStringLiteral("Konnte keinen Internet-Browser finden!"));
}

void LinkLabel::setHovered(bool hovered) {
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    linkFont.setItalic(hovered);
    setFont(linkFont);
}

bool LinkLabel::event(QEvent* event) {
    // With the focus, Enter opens the link rather than pressing the dialog's default button.
    if (event->type() == QEvent::ShortcutOverride &&
        isActivationKey(static_cast<QKeyEvent*>(event))) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press, which
        // then reaches keyPressEvent().
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        open();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame hugs the text rather than the whole label. A left-aligned text 40 pixels wide at x
    // = 0 gives a frame from -2 to 42, which the intersection with rect() cuts to 0 to 42.
    const QRect textArea =
        QStyle::alignedRect(layoutDirection(), alignment(),
                            fontMetrics().size(Qt::TextSingleLine, text()), contentsRect());
    focus.rect = textArea.adjusted(-2, 0, 2, 0) & rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    setHovered(false);
    click_.cancel();
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    click_.press(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.release(event, this))
        open();
}

} // namespace widgets
