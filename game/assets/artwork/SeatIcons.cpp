/*
 * Paints the two seat marks in the 100-unit design space and picks between them by the icon value;
 * anything other than Remote gives the monitor. Both drawings work from back to front and finish
 * with a gloss clipped to the ball or the screen. At the default 22 pixels a unit is 0.22 pixels,
 * so a 6-unit outline is only about 1.3 pixels wide and finer detail would be lost.
 */
#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"
#include "game/assets/artwork/Palette.h"

#include <QPainterPath>

namespace zorbel::assets::artwork {

namespace {

// A blue globe with two green continents and its grid lines.
void paintGlobe(QPainter& painter) {
    const QRectF ball(6, 6, 88, 88);
    QPainterPath sphere;
    sphere.addEllipse(ball);
    QRadialGradient sea(35, 32, 70);
    sea.setColorAt(0, QColor(140, 205, 245));
    sea.setColorAt(0.6, QColor(52, 130, 200));
    sea.setColorAt(1, QColor(24, 72, 140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sea);
    painter.drawPath(sphere);

    painter.save();
    // Keeps the land and the grid lines inside the ball; the arcs below, for example, end slightly
    // outside it.
    painter.setClipPath(sphere);
    QPainterPath land;
    land.moveTo(20, 22);
    land.cubicTo(36, 12, 54, 20, 50, 34);
    land.cubicTo(47, 44, 36, 42, 38, 56);
    land.cubicTo(40, 68, 28, 72, 22, 60);
    land.cubicTo(14, 48, 8, 32, 20, 22);
    // Starts the second continent as a separate outline in the same path, so one gradient runs
    // across both.
    land.moveTo(62, 46);
    land.cubicTo(74, 40, 92, 48, 90, 62);
    land.cubicTo(88, 76, 74, 90, 64, 84);
    land.cubicTo(56, 78, 66, 66, 58, 58);
    land.cubicTo(54, 52, 56, 48, 62, 46);
    QLinearGradient green(20, 20, 80, 85);
    green.setColorAt(0, QColor(140, 205, 90));
    green.setColorAt(1, QColor(50, 130, 50));
    painter.setBrush(green);
    painter.setPen(canvas::outlinePen(2.5, QColor(30, 90, 40)));
    painter.drawPath(land);

    // Without this the ellipse below would be filled with the land's green.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(canvas::outlinePen(3, QColor(235, 245, 255, 120)));
    painter.drawEllipse(QRectF(30, 6, 40, 88));
    painter.drawLine(QPointF(6, 50), QPointF(94, 50));
    // Angles are in sixteenths of a degree, counterclockwise from three o'clock. This takes the
    // upper half of its ellipse and the next call the lower half, so the lines bend away from the
    // equator.
    painter.drawArc(QRectF(6, 20, 88, 30), 0, 180 * 16);
    painter.drawArc(QRectF(6, 50, 88, 30), 180 * 16, 180 * 16);
    // Drops the clip before the rim is drawn; otherwise the outer half of the 6-unit line would be
    // cut off.
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.setPen(canvas::outlinePen(6, QColor(20, 50, 100)));
    painter.drawPath(sphere);
    canvas::paintGloss(painter, sphere, ball);
}

// A friendly little monitor on its stand.
void paintComputer(QPainter& painter) {
    painter.setPen(canvas::outlinePen(6, palette::kOutline));
    painter.setBrush(QColor(150, 140, 128));
    // The stand goes first because its top, at 70, is tucked behind the housing, which reaches
    // down to 72.
    painter.drawPath(canvas::polygon({{40, 70}, {60, 70}, {66, 86}, {34, 86}}));
    painter.drawRoundedRect(QRectF(20, 84, 60, 10), 4, 4);

    const QRectF housing(6, 10, 88, 62);
    QPainterPath body;
    body.addRoundedRect(housing, 9, 9);
    painter.setBrush(canvas::shadedFill(housing, QColor(222, 210, 190)));
    painter.drawPath(body);

    const QRectF screen(16, 19, 68, 44);
    QLinearGradient glow(screen.topLeft(), screen.bottomRight());
    glow.setColorAt(0, QColor(120, 215, 225));
    glow.setColorAt(1, QColor(30, 110, 150));
    painter.setPen(canvas::outlinePen(3, palette::kOutline));
    painter.setBrush(glow);
    painter.drawRoundedRect(screen, 4, 4);

    // Two eyes and a smile: the computer player.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kCream);
    painter.drawEllipse(QPointF(38, 36), 5, 6);
    painter.drawEllipse(QPointF(62, 36), 5, 6);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(canvas::outlinePen(5, palette::kCream));
    // Runs from 200 to 340 degrees through the lowest point at 270, which makes the curve a smile.
    painter.drawArc(QRectF(34, 34, 32, 20), 200 * 16, 140 * 16);

    QPainterPath screenShape;
    screenShape.addRoundedRect(screen, 4, 4);
    // The gloss fades out near y = 43, so it tints the eyes but not the mouth.
    canvas::paintGloss(painter, screenShape, screen);
}

} // namespace

QImage seatIcon(SeatIcon icon, int size) {
    QImage image = canvas::transparentImage({size, size});
    QPainter painter(&image);
    canvas::beginDesign(painter, image.size());
    if (icon == SeatIcon::Remote)
        paintGlobe(painter);
    else
        paintComputer(painter);
    return image;
}

} // namespace zorbel::assets::artwork
