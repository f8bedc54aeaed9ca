/*
 * Draws a capsule-shaped push button and adds its own key handling to QAbstractButton. outline()
 * supplies the one shape used for both painting and mouse hits. setDefault() and setCancel()
 * register window-wide keys through grabKey(); these arrive in event() together with the caption's
 * accelerator and end in keyClick(), while the base class handles the mouse. paintEvent() draws
 * the face first and the caption over it.
 */
#include "widgets/Button.h"

#include "widgets/PropertyChange.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QShortcutEvent>
#include <algorithm>
#include <chrono>
#include <thread>

namespace widgets {

namespace {

constexpr int kEndWidth = 8;
constexpr qreal kOutlineWidth = 5;
constexpr int kPressedShift = 2;
const QColor kDisabledFace(0xC0, 0xC0, 0xC0);
const QColor kDisabledText(0x80, 0x80, 0x80);
const QColor kShadowColour(0xC8, 0x00, 0x00);

} // namespace

Button::Button(QWidget* parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(kDefaultSize);
}

Button::Button(const QString& caption, QWidget* parent)
    : Button(parent) {
    setCaption(caption);
}

void Button::setFontColour(const QColor& colour) {
    if (changeProperty(fontColour_, colour))
        update();
}

void Button::setColour(const QColor& colour) {
    if (changeProperty(colour_, colour))
        update();
}

void Button::setShadow(bool on) {
    if (changeProperty(shadow_, on))
        update();
}

void Button::setDefault(bool on) {
    if (!changeProperty(default_, on))
        return;
    // Return on the main keyboard and Enter on the number pad are different keys in Qt, so each
    // needs its own id.
    grabKey(returnId_, on, Qt::Key_Return);
    grabKey(enterId_, on, Qt::Key_Enter);
    update();
}

void Button::setCancel(bool on) {
    if (!changeProperty(cancel_, on))
        return;
    grabKey(escapeId_, on, Qt::Key_Escape);
    update();
}

// An id of 0 means that no key is held. The old shortcut is released before a new one is taken, so
// none is left behind, and the window-wide context lets the key work while another widget has the
// focus.
void Button::grabKey(int& id, bool on, Qt::Key key) {
    if (id != 0)
        releaseShortcut(id);
    id = on ? grabShortcut(QKeySequence(key), Qt::WindowShortcut) : 0;
}

QPainterPath Button::outline(const QSizeF& size) {
    const qreal w = size.width();
    const qreal h = size.height();
    const int upper = static_cast<int>(h / 5);
    const int lower = static_cast<int>(4 * h / 5);
    QPainterPath path(QPointF(kEndWidth, 0));
    path.lineTo(w - kEndWidth, 0);
    // The curve stays inside its control points: halfway along, x is (2 * (w - 8) + 6 * w) / 8 = w
    // - 2, so the rounded end stops 2 pixels short of the edge.
    path.cubicTo(w, upper, w, lower, w - kEndWidth, h);
    path.lineTo(kEndWidth, h);
    path.cubicTo(0, lower, 0, upper, kEndWidth, 0);
    path.closeSubpath();
    return path;
}

void Button::keyClick() {
    if (!isEnabled())
        return;
    setDown(true);
    // repaint() draws at once. update() would only queue the drawing, and the sleep below blocks
    // the event loop, so the pressed look would never show.
    repaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(kKeyPressMilliseconds));
    setDown(false);
    repaint();
    // Comes last, when the button is drawn released again: a handler that opens a dialog does not
    // leave it looking pressed.
    click();
}

QSize Button::sizeHint() const {
    // The & marks the accelerator and is not drawn, so "&Hilfe" is measured as "Hilfe". The 32
    // extra pixels leave room for both rounded ends.
    const int captionWidth =
        fontMetrics().horizontalAdvance(QString(text()).remove(QLatin1Char('&')));
    return {std::max(kDefaultSize.width(), captionWidth + 4 * kEndWidth), kDefaultSize.height()};
}

bool Button::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return QAbstractButton::event(event);
    // Enter, Escape and the accelerator all arrive here; any other id is the accelerator that
    // QAbstractButton grabbed for the caption.
    const auto* shortcut = static_cast<QShortcutEvent*>(event);
    // When several widgets claim the same key, pressing it only moves the focus here and clicks
    // nothing.
    if (shortcut->isAmbiguous()) {
        setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (isEnabled() && isVisible())
        keyClick();
    return true;
}

bool Button::hitButton(const QPoint& pos) const {
    // Tests the pixel's centre against the capsule, so clicks in the corners outside the rounded
    // ends do not count.
    return outline(size()).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void Button::paintFace(QPainter& painter, const QPainterPath& capsule) {
    painter.fillPath(capsule, isEnabled() ? colour_ : kDisabledFace);

    // Gloss over the upper half, turned round while the button is held down.
    QLinearGradient gloss(0, 0, 0, height());
    const QColor light(255, 255, 255, isDown() ? 20 : 150);
    const QColor shade(0, 0, 0, isDown() ? 60 : 25);
    gloss.setColorAt(0, isDown() ? shade : light);
    // The stops at 0.5 and 0.52 lie close together and give the gloss a hard lower edge: at 50
    // pixels height it ends within one pixel.
    gloss.setColorAt(0.5, QColor(255, 255, 255, isDown() ? 0 : 40));
    gloss.setColorAt(0.52, Qt::transparent);
    gloss.setColorAt(1, isDown() ? Qt::transparent : shade);
    painter.fillPath(capsule, gloss);

    painter.save();
    painter.setClipPath(capsule);
    painter.setPen(QPen(QColor(255, 255, 255, isDown() ? 60 : 200), 1));
    // 5 / 2 + 1.5 = 4: the highlight lies just below the 2.5 pixels that the outline covers.
    const qreal lineY = kOutlineWidth / 2 + 1.5;
    painter.drawLine(QPointF(kEndWidth + 2, lineY), QPointF(width() - kEndWidth - 2, lineY));
    painter.restore();

    // The 5-pixel outline is centred on the capsule's edge; only its inner half lies on the
    // button, so the capsule keeps its full size within the bounds.
    QPainterPathStroker stroker;
    stroker.setWidth(kOutlineWidth);
    painter.fillPath(stroker.createStroke(capsule).intersected(capsule), Qt::black);
}

void Button::paintCaption(QPainter& painter) {
    QRect area = rect();
    if (isDown())
        area.translate(kPressedShift, kPressedShift);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // The shadow goes first, one pixel right and down, so the caption covers most of it.
    if (shadow_) {
        painter.setPen(isEnabled() ? kShadowColour : kDisabledText);
        painter.drawText(area.translated(1, 1), flags, text());
    }
    painter.setPen(isEnabled() ? fontColour_ : kDisabledText);
    painter.drawText(area, flags, text());

    if (hasFocus()) {
        QPen dotted(QColor(0, 0, 0, 170), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // Uses rect() and not the shifted area, so the focus frame stays in place while the
        // caption moves on a press.
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(kEndWidth + 0.5, 4.5, -kEndWidth - 0.5, -4.5), 2, 2);
    }
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFace(painter, outline(size()));
    // Smoothing is only wanted for the capsule's curves; without it the dots of the focus frame
    // stay crisp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintCaption(painter);
}

} // namespace widgets
