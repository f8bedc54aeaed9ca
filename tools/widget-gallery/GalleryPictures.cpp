/*
 * Draws small pictures in code, so the gallery needs no image files. The three icon functions
 * share iconCanvas(), which sets up a white pixmap and starts the painter on it; they then draw in
 * 28 by 28 coordinates and end the painter. greyed() relies on that same white background, which
 * it leaves untouched while it turns the rest grey.
 */
#include "tools/widget-gallery/GalleryPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace widgetgallery {

namespace {

constexpr int kIconSize = 28;

// Fills in both arguments, which the caller passes in empty: the painter must not be active yet.
// The painter keeps pointing at the pixmap, so the caller has to end it before handing the pixmap
// on.
void iconCanvas(QPainter& painter, QPixmap& pixmap) {
    pixmap = QPixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::white); // white is the tool buttons' transparent colour
    painter.begin(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
}

} // namespace

QPixmap stoneTexture() {
    constexpr int kSide = 64;
    QImage image(kSide, kSide, QImage::Format_RGB32);
    // A fixed seed gives the same grain on each run, so two gallery pictures can be compared.
    QRandomGenerator random(20261214);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double wave = std::sin((x + 2 * y) * 0.19) * 9 + std::sin((3 * x - y) * 0.11) * 7;
            const int grain = static_cast<int>(random.bounded(14));
            // The two sines add at most 16 either way and the grain 0 to 13, so v stays within 96
            // to 141. The channels below then run from 78 to 163 and need no clamping.
            const int v = 112 + static_cast<int>(wave) + grain;
            image.setPixel(x, y, qRgb(v - 18, v - 6, v + 22));
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap stripGradient(int height) {
    QPixmap pixmap(16, height);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, QColor(0xFA, 0xFB, 0xFD));
    gradient.setColorAt(0.55, QColor(0xDD, 0xE3, 0xEC));
    gradient.setColorAt(1, QColor(0xB9, 0xC3, 0xD2));
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

QPixmap dieIcon() {
    QPixmap pixmap;
    QPainter painter;
    iconCanvas(painter, pixmap);
    painter.setPen(QPen(QColor(60, 40, 0), 1.5));
    painter.setBrush(QColor(255, 236, 150));
    painter.drawRoundedRect(QRectF(3.5, 3.5, 21, 21), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(170, 20, 20));
    for (const QPointF dot :
         {QPointF(9, 9), QPointF(14, 14), QPointF(19, 19), QPointF(19, 9), QPointF(9, 19)})
        painter.drawEllipse(dot, 2.2, 2.2);
    painter.end();
    return pixmap;
}

QPixmap diskIcon() {
    QPixmap pixmap;
    QPainter painter;
    iconCanvas(painter, pixmap);
    painter.setPen(QPen(QColor(10, 20, 60), 1.2));
    painter.setBrush(QColor(40, 80, 170));
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(21, 4);
    body.lineTo(24, 7);
    body.lineTo(24, 24);
    body.lineTo(4, 24);
    body.closeSubpath();
    painter.drawPath(body);
    painter.setBrush(QColor(210, 215, 225));
    painter.drawRect(QRectF(8, 4.5, 11, 7));
    painter.setBrush(QColor(245, 245, 235));
    painter.drawRect(QRectF(7, 15, 14, 9));
    painter.end();
    return pixmap;
}

QPixmap cupIcon() {
    QPixmap pixmap;
    QPainter painter;
    iconCanvas(painter, pixmap);
    painter.setPen(QPen(QColor(110, 70, 0), 1.2));
    painter.setBrush(QColor(240, 190, 40));
    QPainterPath cup;
    cup.moveTo(7, 4);
    cup.lineTo(21, 4);
    cup.cubicTo(21, 14, 17, 16, 14, 16);
    cup.cubicTo(11, 16, 7, 14, 7, 4);
    painter.drawPath(cup);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 90 and sweeping 180 draws the left half of the circle; the next line starts at 270 and
    // draws the right half.
    painter.drawArc(QRectF(2, 6, 7, 7), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(19, 6, 7, 7), 270 * 16, 180 * 16);
    painter.setBrush(QColor(240, 190, 40));
    painter.drawRect(QRectF(12.5, 16, 3, 5));
    painter.drawRect(QRectF(8, 21, 12, 3));
    painter.end();
    return pixmap;
}

QPixmap greyed(const QPixmap& picture) {
    // With RGB32 the pixels read back as opaque, so the comparison with qRgb(255, 255, 255) below
    // works.
    QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only pure white counts as background; the slightly tinted pixels on smoothed edges
            // are greyed too.
            if (pixel == qRgb(255, 255, 255))
                continue;
            // The cap at 250 keeps a light pixel from turning into the transparent white: a grey
            // of 230 would become 270 and is held at 250.
            const int grey = std::min(250, qGray(pixel) + 40);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace widgetgallery
