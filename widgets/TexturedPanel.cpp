#include "widgets/TexturedPanel.h"

#include "widgets/PropertyChange.h"

#include <QPainter>
#include <algorithm>

namespace widgets {

namespace {

// Neighbouring copies overlap by one pixel, so the picture's last row and column are hidden.
// A one-pixel picture still advances, so it cannot stall the loop.
void tile(QPainter& painter, const QSize& area, const QPixmap& picture) {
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

void TexturedPanel::setTexturbild(const QPixmap& picture) {
    texturbild_ = picture.copy();
    update();
}

void TexturedPanel::setRand(bool on) {
    if (changeProperty(rand_, on))
        update();
}

void TexturedPanel::setRanddicke(int width) {
    if (width < 1 || width > kMaxRanddicke)
        width = 1;
    if (changeProperty(randdicke_, width))
        update();
}

void TexturedPanel::setRandFarbe(const QColor& colour) {
    if (changeProperty(randFarbe_, colour))
        update();
}

void TexturedPanel::setCaption(const QString& caption) {
    if (changeProperty(caption_, caption))
        update();
}

void TexturedPanel::setFontColor(const QColor& colour) {
    if (changeProperty(fontColor_, colour))
        update();
}

void TexturedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (texturbild_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        tile(painter, size(), texturbild_);

    if (rand_) {
        const qreal inset = randdicke_ / 2.0;
        painter.setPen(QPen(randFarbe_, randdicke_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }

    if (!caption_.isEmpty()) {
        const QFontMetrics metrics(font());
        const int x = width() / 2 - metrics.horizontalAdvance(caption_) / 2;
        const int y = height() / 2 - metrics.height() / 2;
        painter.setPen(fontColor_);
        painter.drawText(x, y + metrics.ascent(), caption_);
    }
}

} // namespace widgets
