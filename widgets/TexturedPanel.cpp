/*
 * Paints a panel in layers, back to front: tiled picture or plain palette colour, then border,
 * then caption. The setters only store a value and request a repaint; paintEvent reads the stored
 * fields, so the setters can be called in any order.
 */
#include "widgets/TexturedPanel.h"

#include "widgets/PropertyChange.h"

#include <QPainter>
#include <algorithm>

namespace widgets {

namespace {

// Neighbouring copies overlap by one pixel, so the picture's last row and column are hidden.
// A one-pixel picture still advances, so it cannot stall the loop.
void tile(QPainter& painter, const QSize& area, const QPixmap& picture) {
    // A picture 64 pixels wide advances by 63, so each copy covers the last column of the one
    // before it.
    const int stepX = std::max(1, picture.width() - 1);
    const int stepY = std::max(1, picture.height() - 1);
    for (int y = 0; y < area.height(); y += stepY) {
        for (int x = 0; x < area.width(); x += stepX)
            painter.drawPixmap(x, y, picture);
    }
}

} // namespace

TexturedPanel::TexturedPanel(QWidget* parent)
    : QWidget(parent) {}

void TexturedPanel::setTexture(const QPixmap& picture) {
    texture_ = picture.copy();
    update();
}

void TexturedPanel::setBorder(bool on) {
    if (changeProperty(border_, on))
        update();
}

void TexturedPanel::setBorderWidth(int width) {
    // Out-of-range widths are reset, not clamped to the nearest limit: 31 becomes 1, not 30.
    if (width < 1 || width > kMaxBorderWidth)
        width = 1;
    if (changeProperty(borderWidth_, width))
        update();
}

void TexturedPanel::setBorderColour(const QColor& colour) {
    if (changeProperty(borderColour_, colour))
        update();
}

void TexturedPanel::setCaption(const QString& caption) {
    if (changeProperty(caption_, caption))
        update();
}

void TexturedPanel::setFontColour(const QColor& colour) {
    if (changeProperty(fontColour_, colour))
        update();
}

void TexturedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (texture_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        tile(painter, size(), texture_);

    if (border_) {
        // The pen is centred on the rectangle's edge, so half its width is moved inside: a width
        // of 3 gives an inset of 1.5 and the line fills the outer 3 pixels.
        const qreal inset = borderWidth_ / 2.0;
        painter.setPen(
            QPen(borderColour_, borderWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

    if (!caption_.isEmpty()) {
        const QFontMetrics metrics(font());
        const int x = width() / 2 - metrics.horizontalAdvance(caption_) / 2;
        const int y = height() / 2 - metrics.height() / 2;
        painter.setPen(fontColour_);
        // drawText takes the baseline, so the ascent is added to the top of the centred line.
        painter.drawText(x, y + metrics.ascent(), caption_);
    }
}

} // namespace widgets
