/*
 * Builds the dice dialog's background in layers on one opaque image: wood over the whole area,
 * parchment over all but the frame, then faded figures with a line below them, and the tray last.
 * Each layer covers part of the one before, so the order of the calls matters. All coordinates are
 * device-independent, as the ratio is applied to the image alone.
 */
#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"
#include "game/assets/artwork/Palette.h"
#include "game/assets/artwork/Pawn.h"

#include <QPainterPath>

namespace zorbel::assets::artwork {

namespace {

constexpr int kFrame = 8;
// Leaves 12 pixels on each side of the 100 x 100 die at 390, 32.
const QRectF kTray(378, 20, 124, 124);

// Goes through QPixmap, so a QGuiApplication must exist before this is called.
QBrush tiled(Texture kind) {
    return QBrush(QPixmap::fromImage(texture(kind)));
}

void paintFrame(QPainter& painter, const QRectF& inner) {
    painter.fillRect(QRectF(QPointF(0, 0), kDiceDialogSize), tiled(Texture::Wood));
    painter.setPen(QPen(QColor(255, 230, 190, 140), 1));
    painter.drawRect(QRectF(0.5, 0.5, kDiceDialogSize.width() - 1, kDiceDialogSize.height() - 1));
    // Two pixels wide and centred one pixel outside the parchment, the line covers the strip from
    // 0 to 2 pixels around it and is not painted over by the sheet.
    painter.setPen(QPen(QColor(60, 34, 14, 200), 2));
    painter.drawRoundedRect(inner.adjusted(-1, -1, 1, 1), 7, 7);
}

void paintParchment(QPainter& painter, const QRectF& inner) {
    QPainterPath sheet;
    sheet.addRoundedRect(inner, 6, 6);
    painter.fillPath(sheet, tiled(Texture::Parchment));
    // The radius is 504 * 0.6 = 302.4 and the tint starts at 0.6 of it, about 181 pixels from the
    // centre. It therefore darkens the left and right ends but not the middle of the long edges.
    QRadialGradient vignette(inner.center(), inner.width() * 0.6);
    vignette.setColorAt(0.6, QColor(120, 80, 30, 0));
    vignette.setColorAt(1, QColor(120, 80, 30, 60));
    painter.fillPath(sheet, vignette);
}

void paintTray(QPainter& painter) {
    QPainterPath well;
    well.addRoundedRect(kTray, 14, 14);
    painter.fillPath(well, tiled(Texture::Felt));
    // Shade along the upper left inner edge, as if the tray were sunk into the board.
    QLinearGradient depth(kTray.topLeft(), kTray.bottomRight());
    depth.setColorAt(0, QColor(0, 0, 0, 110));
    depth.setColorAt(0.35, QColor(0, 0, 0, 0));
    depth.setColorAt(1, QColor(255, 240, 200, 60));
    painter.setPen(QPen(QBrush(depth), 6));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the pen's width of 6, so the shading stays inside the well.
    painter.drawRoundedRect(kTray.adjusted(3, 3, -3, -3), 12, 12);
    painter.setPen(canvas::outlinePen(2, palette::kOutline));
    painter.drawRoundedRect(kTray, 14, 14);
}

// Four figures in the seat colours, faded into the paper under the prompt.
void paintFigures(QPainter& painter) {
    painter.save();
    painter.setOpacity(0.28);
    // The boxes start at 178, 224, 270 and 316; the last ends at 350, clear of the tray at 378.
    for (int seat = 0; seat < 4; ++seat)
        paintPawn(painter, QRectF(178 + seat * 46, 80, 34, 52), palette::kSeatColours[seat], 2);
    // Back to full opacity for the line and the tray.
    painter.restore();
    painter.setPen(canvas::outlinePen(2, QColor(190, 140, 70, 160)));
    painter.drawLine(QPointF(150, 146), QPointF(360, 146));
}

} // namespace

QImage diceDialogBackground(qreal ratio) {
    QImage image = canvas::opaqueImage(kDiceDialogSize, palette::kCream, ratio);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF inner(kFrame, kFrame, kDiceDialogSize.width() - 2 * kFrame,
                       kDiceDialogSize.height() - 2 * kFrame);
    paintFrame(painter, inner);
    paintParchment(painter, inner);
    paintFigures(painter);
    paintTray(painter);
    return image;
}

} // namespace zorbel::assets::artwork
