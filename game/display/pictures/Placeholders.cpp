/*
 * Paints the pictures shown in place of a real one: a plain square with a few lines of German
 * text. Each maker fills an image first and then draws on it in logical coordinates, so the text
 * positions hold for any pixel ratio.
 */
#include "game/display/pictures/Placeholders.h"

#include "game/display/pictures/SeatPicture.h"

#include <QFont>
#include <QPainter>

namespace zorbel::display::pictures {

namespace {

// A side of 100 at ratio 1.5 gives 150 x 150 pixels that painters still address as 100 x 100. The
// ratio must be set before a painter opens on the image.
QImage filledImage(int side, const QColor& colour, qreal ratio = 1) {
    QImage image(QSize(side, side) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(colour);
    return image;
}

// The text's top-left corner at (x, y), as the dialogs' canvases place it.
void drawTextAt(QPainter& painter, int x, int y, const QString& text) {
    // The empty rectangle only anchors the text; without TextDontClip nothing would show.
    painter.drawText(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

QImage makeNoPictureChosen(qreal ratio) {
    QImage image = filledImage(kSeatPictureSize, Qt::black, ratio);
    QPainter painter(&image);
    painter.setPen(QColor(0, 255, 0));
    drawTextAt(painter, 5, 5, QStringLiteral("Kein"));
    drawTextAt(painter, 5, 25, QStringLiteral("Bild"));
    drawTextAt(painter, 5, 45, QStringLiteral("gewählt"));
    return image;
}

QImage makeNoPicture(qreal ratio) {
    QImage image = filledImage(kSeatPictureSize, Qt::black, ratio);
    QPainter painter(&image);
    painter.setPen(Qt::yellow);
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    drawTextAt(painter, 10, 10, QStringLiteral("Kein Bild"));
    return image;
}

QImage missingPictureFile() {
    QImage image = filledImage(200, QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    drawTextAt(painter, 5, 5, QStringLiteral("Bild konnte nicht geladen werden."));
    drawTextAt(painter, 5, 20, QStringLiteral("Datei existiert nicht (mehr)"));
    return image;
}

} // namespace zorbel::display::pictures
