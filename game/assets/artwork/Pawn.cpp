/*
 * Paints a figure by moving the painter to the box and scaling it so that the box is one unit
 * wide, then drawing foot, body and head in that order, each over the one before. The painter's
 * state is saved and restored around this, so the caller's pen, brush and transform survive.
 */
#include "game/assets/artwork/Pawn.h"

#include "game/assets/artwork/Canvas.h"

#include <QPainterPath>

namespace zorbel::assets::artwork {

namespace {

// The figure is laid out in units of the box width, so its head stays round in any box; `height`
// is the box height in those units.
constexpr qreal kHeadSize = 0.46;
// Lies above the head's lower edge (0.391 against 0.47), so the head covers the flat top of the
// body.
constexpr qreal kNeck = kHeadSize * 0.85;

QPainterPath bodyPath(qreal height) {
    const qreal base = height - 0.12;
    // The right side mirrors the left about 0.5. Both curves use this height, a quarter of the way
    // from neck to base, to narrow the cone.
    const qreal waist = kNeck + 0.25 * (base - kNeck);
    QPainterPath body;
    body.moveTo(0.12, base);
    body.cubicTo(0.16, base - 0.18, 0.36, waist, 0.40, kNeck);
    body.lineTo(0.60, kNeck);
    body.cubicTo(0.64, waist, 0.84, base - 0.18, 0.88, base);
    body.closeSubpath();
    return body;
}

QRectF footRect(qreal height) {
    return {0.06, height - 0.2, 0.88, 0.18};
}
QRectF headRect() {
    return {0.5 - kHeadSize / 2, 0.01, kHeadSize, kHeadSize};
}

} // namespace

void paintPawn(QPainter& painter, const QRectF& box, const QColor& colour, qreal outlineWidth) {
    painter.save();
    painter.translate(box.topLeft());
    // Both axes use the width, which must not be zero. A 42 x 62 box gives a height of about 1.48
    // units.
    painter.scale(box.width(), box.width());
    const qreal height = box.height() / box.width();
    // Cancels the scaling, so the outline keeps the width the caller asked for in its own units.
    const qreal penWidth = outlineWidth / box.width();
    const QColor line = colour.darker(260);

    QLinearGradient across(0, 0, 1, 0);
    across.setColorAt(0, colour.lighter(150));
    across.setColorAt(0.4, colour);
    across.setColorAt(1, colour.darker(150));

    painter.setPen(canvas::outlinePen(penWidth, line));
    painter.setBrush(across);
    painter.drawEllipse(footRect(height));
    painter.drawPath(bodyPath(height));

    const QRectF head = headRect();
    QRadialGradient ball(head.left() + head.width() * 0.3, head.top() + head.height() * 0.3,
                         head.width() * 0.7);
    ball.setColorAt(0, colour.lighter(175));
    ball.setColorAt(0.5, colour);
    ball.setColorAt(1, colour.darker(150));
    painter.setBrush(ball);
    painter.drawEllipse(head);

    // A small shine on the head.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 251, 240, 200));
    painter.drawEllipse(QRectF(head.left() + head.width() * 0.22, head.top() + head.height() * 0.16,
                               head.width() * 0.22, head.height() * 0.18));
    painter.restore();
}

} // namespace zorbel::assets::artwork
