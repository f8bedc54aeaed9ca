/*
 * Shows a label as a blue, underlined link and opens its URL when clicked. Mouse presses and
 * releases go through m_click, and a release that it accepts as a click runs open(). A link
 * without a URL emits clicked() instead or, if nobody listens, reports an error. The error box is
 * one function shared by every link in the program.
 */
#include "ui/widgets/THyperLink.h"

#include "ui/widgets/PropertyChange.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QUrl>

namespace {

void messageBoxError(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

// Built on first use and returned by reference, so that setErrorBox can replace it.
THyperLink::ErrorBox& errorBox() {
    static THyperLink::ErrorBox box = messageBoxError;
    return box;
}

} // namespace

THyperLink::THyperLink(QWidget* parent)
    : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colours);
    // Gives the link its bold, underlined font from the start, not just after the first hover.
    setHovered(false);
}

THyperLink::THyperLink(const QString& caption, const QString& url, QWidget* parent)
    : THyperLink(parent) {
    setText(caption);
    setUrl(url);
}

void THyperLink::setUrl(const QString& url) {
    if (changeProperty(m_url, url))
        update();
}

void THyperLink::setErrorBox(ErrorBox box) {
    // An empty function brings back the default, so showErrorBox has something to call.
    errorBox() = box ? std::move(box) : messageBoxError;
}

void THyperLink::showErrorBox(QWidget* parent, const QString& caption, const QString& text) {
    errorBox()(parent, caption, text);
}

void THyperLink::open() {
    if (m_url.isEmpty()) {
        // With a URL set, clicked() is not emitted, even if something is connected to it.
        if (isSignalConnected(QMetaMethod::fromSignal(&THyperLink::clicked)))
            emit clicked();
        else
            showErrorBox(window(), QStringLiteral("Fehler"),
                         QStringLiteral("Keine URL angegeben!"));
        return;
    }
    // fromUserInput also accepts addresses typed without a scheme.
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(m_url)))
        showErrorBox(window(), QStringLiteral("Fehler!"),
                     QStringLiteral("Konnte keinen Internet-Browser finden!"));
}

void THyperLink::setHovered(bool hovered) {
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    linkFont.setItalic(hovered);
    setFont(linkFont);
}

void THyperLink::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QLabel::enterEvent(event);
}

void THyperLink::leaveEvent(QEvent* event) {
    setHovered(false);
    // Leaving the label drops the pending click along with the italics.
    m_click.cancel();
    QLabel::leaveEvent(event);
}

void THyperLink::mousePressEvent(QMouseEvent* event) {
    m_click.press(event);
}

void THyperLink::mouseReleaseEvent(QMouseEvent* event) {
    if (m_click.release(event, this))
        open();
}
