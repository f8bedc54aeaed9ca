/*
 * Draws the tool button pictures as shapes within a square of 100 units, the default design space
 * of canvas::beginDesign, so the painter should already be scaled to it. Most of the larger shapes
 * go through fillShape, which gives them a common outline, shading and gloss, and smaller details
 * are drawn directly on top. The drawings do not save the painter's state and leave their last pen
 * and brush behind, but each sets what it needs before drawing.
 */
#include "game/assets/artwork/ToolButtonDrawings.h"

#include "game/assets/artwork/Canvas.h"
#include "game/assets/artwork/Palette.h"

#include <QFont>
#include <QPainterPath>
#include <QtMath>

namespace zorbel::assets::artwork {

namespace drawings {

namespace {

// Half the line falls outside a shape, so shapes need a margin of 3: a badge from 6 to 94 is inked
// from 3 to 97.
constexpr qreal kLine = 6;

void fillShape(QPainter& painter, const QPainterPath& shape, const QColor& colour) {
    // Shading follows the shape's own bounds, so a small shape gets the full run from light to
    // dark just as a large one does.
    const QRectF bounds = shape.boundingRect();
    painter.setPen(canvas::outlinePen(kLine, palette::kOutline));
    painter.setBrush(canvas::shadedFill(bounds, colour));
    painter.drawPath(shape);
    // Painted after the outline, so it also lightens the line's inner half. It restores the
    // painter, which leaves the outline pen and shaded brush set for whatever the caller draws
    // next.
    canvas::paintGloss(painter, shape, bounds);
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath star(const QPointF& centre, qreal outer, qreal inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up because y grows downwards. Even points
        // use the outer radius and odd ones the inner: with centre (74, 24) and radii 23 and 10
        // the first two are (74, 1) and about (79.9, 15.9).
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

} // namespace

// A small board with the four home corners and a sparkling star: a fresh game.
void newGame(QPainter& painter) {
    const QRectF board(6, 22, 72, 72);
    fillShape(painter, roundedRect(board, 12), palette::kCream);
    painter.setPen(canvas::outlinePen(3, palette::kOutline));
    const QPointF corners[] = {{22, 38}, {62, 38}, {62, 78}, {22, 78}};
    for (int seat = 0; seat < 4; ++seat) {
        painter.setBrush(palette::kSeatColours[seat]);
        painter.drawEllipse(corners[seat], 8, 8);
    }
    // The track's cross in the middle.
    painter.setPen(canvas::outlinePen(5, palette::kHoney.darker(115)));
    // The bars cross at (42, 58), the centre of the board rectangle.
    painter.drawLine(QPointF(42, 40), QPointF(42, 76));
    painter.drawLine(QPointF(24, 58), QPointF(60, 58));
    // Goes last because it overlaps the board's upper right corner and the circle there.
    fillShape(painter, star({74, 24}, 23, 10), QColor(255, 205, 40));
}

// An open folder with a saved game peeking out.
void loadGame(QPainter& painter) {
    QPainterPath back;
    back.moveTo(8, 84);
    back.lineTo(8, 22);
    // The control point is where the square corner would be, so the curve rounds it off. The other
    // corners drawn with quadTo work the same way.
    back.quadTo(8, 16, 14, 16);
    back.lineTo(34, 16);
    back.lineTo(42, 25);
    back.lineTo(82, 25);
    back.quadTo(88, 25, 88, 31);
    back.lineTo(88, 84);
    back.closeSubpath();
    fillShape(painter, back, palette::kAmber);

    // The sheet is painted between the folder's back and front. The front starts at y = 42 and
    // hides the sheet's lower part, so both text lines, at 26 and 38, are set above that edge.
    const QPainterPath sheet = roundedRect(QRectF(22, 12, 54, 50), 4);
    painter.setPen(canvas::outlinePen(4, palette::kOutline));
    painter.setBrush(palette::kCream);
    painter.drawPath(sheet);
    painter.setPen(canvas::outlinePen(4, palette::kSeatColours[2]));
    painter.drawLine(QPointF(32, 26), QPointF(66, 26));
    painter.setPen(canvas::outlinePen(4, palette::kHoney.darker(130)));
    painter.drawLine(QPointF(32, 38), QPointF(60, 38));

    QPainterPath front;
    front.moveTo(4, 88);
    front.lineTo(16, 46);
    front.quadTo(18, 42, 23, 42);
    front.lineTo(92, 42);
    front.quadTo(97, 42, 96, 47);
    front.lineTo(86, 88);
    front.closeSubpath();
    fillShape(painter, front, palette::kHoney);
}

// A floppy disk with its metal shutter and a label.
void saveGame(QPainter& painter) {
    QPainterPath disk;
    disk.moveTo(16, 8);
    disk.lineTo(78, 8);
    // Cuts the upper right corner off by 14 units, while the other three are rounded by 8.
    disk.lineTo(92, 22);
    disk.lineTo(92, 84);
    disk.quadTo(92, 92, 84, 92);
    disk.lineTo(16, 92);
    disk.quadTo(8, 92, 8, 84);
    disk.lineTo(8, 16);
    disk.quadTo(8, 8, 16, 8);
    fillShape(painter, disk, palette::kSeatColours[3]);

    const QPainterPath shutter = roundedRect(QRectF(28, 8, 44, 30), 3);
    // Drawn without fillShape, as the shutter has its own metal gradient, a thinner line and no
    // gloss.
    painter.setPen(canvas::outlinePen(4, palette::kOutline));
    QLinearGradient metal(28, 8, 72, 38);
    metal.setColorAt(0, QColor(236, 236, 230));
    metal.setColorAt(1, QColor(150, 154, 160));
    painter.setBrush(metal);
    painter.drawPath(shutter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kOutline);
    painter.drawRoundedRect(QRectF(56, 14, 9, 18), 2, 2);

    painter.setPen(canvas::outlinePen(4, palette::kOutline));
    painter.setBrush(palette::kCream);
    painter.drawRoundedRect(QRectF(20, 50, 60, 40), 4, 4);
    painter.setPen(canvas::outlinePen(4, palette::kSeatColours[2]));
    painter.drawLine(QPointF(30, 62), QPointF(70, 62));
    painter.setPen(canvas::outlinePen(4, palette::kHoney.darker(130)));
    painter.drawLine(QPointF(30, 75), QPointF(62, 75));
}

// Four bars in the seat colours on a base line.
void statistics(QPainter& painter) {
    const qreal heights[] = {34, 58, 44, 76};
    for (int seat = 0; seat < 4; ++seat) {
        // Bars start at 10, 31, 52 and 73. The gap of 4 is narrower than the two outline halves of
        // 3, so neighbouring bars share one dark line.
        const qreal left = 10 + seat * 21;
        // Subtracting the height from 88 stands the bars on the same level: the last one, 76 high,
        // starts at y = 12.
        fillShape(painter, roundedRect(QRectF(left, 88 - heights[seat], 17, heights[seat]), 3),
                  palette::kSeatColours[seat]);
    }
    painter.setPen(canvas::outlinePen(kLine, palette::kOutline));
    // Six units wide around y = 91, the line begins exactly at the bars' lower edge and covers the
    // outline below it.
    painter.drawLine(QPointF(4, 91), QPointF(96, 91));
}

// A golden cup on a wooden foot.
void highScores(QPainter& painter) {
    const QColor gold(250, 190, 40);
    painter.setPen(canvas::outlinePen(7, palette::kOutline));
    painter.setBrush(Qt::NoBrush);
    // The handles are drawn twice along the same arcs, 7 wide in dark and then 3 wide in gold,
    // which leaves a dark rim of 2 on either side. A start of 90 degrees gives the left half of an
    // ellipse and -90 the right half.
    painter.drawArc(QRectF(8, 18, 28, 30), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(64, 18, 28, 30), -90 * 16, 180 * 16);
    painter.setPen(canvas::outlinePen(3, gold));
    painter.drawArc(QRectF(8, 18, 28, 30), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(64, 18, 28, 30), -90 * 16, 180 * 16);

    // The stem comes before cup and foot, which cover its ends: the cup reaches down to 64 and the
    // foot starts at 76.
    fillShape(painter, canvas::polygon({{42, 60}, {58, 60}, {62, 78}, {38, 78}}), gold.darker(115));

    QPainterPath cup;
    cup.moveTo(20, 8);
    cup.lineTo(80, 8);
    cup.cubicTo(80, 44, 68, 64, 50, 64);
    cup.cubicTo(32, 64, 20, 44, 20, 8);
    cup.closeSubpath();
    fillShape(painter, cup, gold);
    fillShape(painter, star({50, 32}, 13, 6), QColor(255, 236, 150));

    fillShape(painter, roundedRect(QRectF(24, 76, 52, 18), 4), QColor(150, 90, 40));
}

// A round badge with a question mark.
void help(QPainter& painter) {
    const QRectF badge(6, 6, 88, 88);
    QPainterPath circle;
    circle.addEllipse(badge);
    fillShape(painter, circle, QColor(46, 140, 170));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // A pixel size counts in design units here and does not depend on the screen's resolution, as
    // a point size would.
    font.setPixelSize(70);
    QPainterPath mark;
    // As a path the character can be outlined and measured. Its baseline starts at the origin, so
    // it has to be moved into place afterwards.
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF markBounds = mark.boundingRect();
    // Centres the mark by its measured bounds, not by font metrics, so it stays centred even if Qt
    // substitutes another font.
    mark.translate(badge.center() - markBounds.center() + QPointF(0, 1));
    painter.setPen(canvas::outlinePen(4, palette::kOutline));
    painter.setBrush(palette::kCream);
    painter.drawPath(mark);
}

// A red stop badge with a cross: abort the game or leave the program.
void abortOrQuit(QPainter& painter) {
    QPainterPath circle;
    circle.addEllipse(QRectF(6, 6, 88, 88));
    fillShape(painter, circle, palette::kSeatColours[2]);
    const QPointF ends[][2] = {{{32, 32}, {68, 68}}, {{68, 32}, {32, 68}}};
    painter.setPen(canvas::outlinePen(20, palette::kOutline));
    // Both dark bars are drawn before either light one. Finishing one bar at a time would let the
    // second bar's dark edge cut across the first. The widths of 20 and 11 leave a rim of 4.5.
    for (const auto& bar : ends)
        painter.drawLine(bar[0], bar[1]);
    painter.setPen(canvas::outlinePen(11, palette::kCream));
    for (const auto& bar : ends)
        painter.drawLine(bar[0], bar[1]);
}

} // namespace drawings

} // namespace zorbel::assets::artwork
