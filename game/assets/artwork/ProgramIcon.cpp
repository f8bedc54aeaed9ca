/*
 * Paints the icon in a 100-unit design space, so one set of coordinates serves every size, and
 * collects several sizes into a QIcon. The layers go from the amber frame through the cream field,
 * cross and corner circles to the figure, with the gloss last so that it lies over them all.
 */
#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"
#include "game/assets/artwork/Palette.h"
#include "game/assets/artwork/Pawn.h"

#include <QPainterPath>

namespace zorbel::assets::artwork {

QImage programIconImage(int size) {
    QImage image = canvas::transparentImage({size, size});
    QPainter painter(&image);
    canvas::beginDesign(painter, image.size());

    const QRectF board(4, 4, 92, 92);
    QPainterPath frame;
    frame.addRoundedRect(board, 18, 18);
    painter.setPen(canvas::outlinePen(5, palette::kOutline));
    painter.setBrush(canvas::shadedFill(board, palette::kAmber, 150, 120));
    painter.drawPath(frame);

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kCream);
    painter.drawRoundedRect(QRectF(13, 13, 74, 74), 10, 10);
    painter.setBrush(QColor(240, 214, 160));
    // The two 18-unit bars cross at the board's centre, (50, 50), and stay clear of the corner
    // circles.
    painter.drawRect(QRectF(41, 15, 18, 70));
    painter.drawRect(QRectF(15, 41, 70, 18));

    painter.setPen(canvas::outlinePen(3, palette::kOutline));
    const QPointF corners[] = {{27, 27}, {73, 27}, {73, 73}, {27, 73}};
    for (int seat = 0; seat < 4; ++seat) {
        painter.setBrush(palette::kSeatColours[seat]);
        painter.drawEllipse(corners[seat], 9, 9);
    }
    paintPawn(painter, QRectF(29, 20, 42, 62), palette::kSeatColours[2], 3.5);
    canvas::paintGloss(painter, frame, board);
    return image;
}

QIcon programIcon() {
    QIcon icon;
    // Each size is painted afresh rather than scaled from one picture, which keeps edges crisp at
    // these sizes.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

} // namespace zorbel::assets::artwork
