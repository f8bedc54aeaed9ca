/*
 * Paints the small text pictures that stand in where there is no real one. Each function fills a
 * square of one colour and writes its lines at fixed pixel positions, the first two at seat
 * picture size and the last larger, because it takes the same path as a loaded file.
 */
#include "game/display/pictures/Placeholders.h"

#include "game/display/pictures/SeatPicture.h"

#include <QFont>
#include <QPainter>

namespace zorbel::display::pictures {

namespace {

QImage filledImage(int side, const QColor& colour) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The text's top-left corner at (x, y), as the dialogs' canvases place it.
void drawTextAt(QPainter& painter, int x, int y, const QString& text) {
    // The area reaches from (x, y) to the far edges, so text at 5 in a 100-pixel picture has 95
    // pixels; TextDontClip lets longer text run past that instead of being cut.
    const QRect area(x, y, painter.device()->width() - x, painter.device()->height() - y);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

QImage makeNoPictureChosen() {
    QImage image = filledImage(kSeatPictureSize, Qt::black);
    QPainter painter(&image);
    painter.setPen(QColor(0, 255, 0));
    drawTextAt(painter, 5, 5, QStringLiteral("Kein"));
    drawTextAt(painter, 5, 25, QStringLiteral("Bild"));
    drawTextAt(painter, 5, 45, QStringLiteral("gewählt"));
    return image;
}

QImage makeNoPicture() {
    QImage image = filledImage(kSeatPictureSize, Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::yellow);
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    drawTextAt(painter, 10, 10, QStringLiteral("Kein Bild"));
    return image;
}

// In a seat picture its 200 pixels shrink to 94: the factor 0.475 is slightly too small in single
// precision.
QImage missingPictureFile() {
    QImage image = filledImage(200, QColor(192, 192, 192));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    drawTextAt(painter, 5, 5, QStringLiteral("Bild konnte nicht geladen werden."));
    drawTextAt(painter, 5, 20, QStringLiteral("Datei existiert nicht (mehr)"));
    return image;
}

} // namespace zorbel::display::pictures
