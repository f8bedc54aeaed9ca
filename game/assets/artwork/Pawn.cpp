#include "assets/artwork/Pawn.h"

#include "assets/artwork/Canvas.h"

#include <QPainterPath>

namespace zorbel::artwork {

namespace {

// The figure in a unit box: x and y from 0 to 1.
QPainterPath bodyPath() {
    QPainterPath body;
    body.moveTo(0.12, 0.88);
    body.cubicTo(0.16, 0.70, 0.36, 0.58, 0.40, 0.40);
    body.lineTo(0.60, 0.40);
    body.cubicTo(0.64, 0.58, 0.84, 0.70, 0.88, 0.88);
    body.closeSubpath();
    return body;
}

QRectF footRect() {
    return {0.06, 0.80, 0.88, 0.18};
}
QRectF headRect() {
    return {0.28, 0.02, 0.44, 0.44};
}

} // namespace

void paintPawn(QPainter& painter, const QRectF& box, const QColor& colour, qreal outlineWidth) {
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width(), box.height());
    const qreal penWidth = outlineWidth / box.width();
    const QColor line = colour.darker(260);

    QLinearGradient across(0, 0, 1, 0);
    across.setColorAt(0, colour.lighter(150));
    across.setColorAt(0.4, colour);
    across.setColorAt(1, colour.darker(150));

    painter.setPen(canvas::outlinePen(penWidth, line));
    painter.setBrush(across);
    painter.drawEllipse(footRect());
    painter.drawPath(bodyPath());

    QRadialGradient ball(0.42, 0.16, 0.30);
    ball.setColorAt(0, colour.lighter(175));
    ball.setColorAt(0.5, colour);
    ball.setColorAt(1, colour.darker(150));
    painter.setBrush(ball);
    painter.drawEllipse(headRect());

    // A small shine on the head.
    QColor shine(255, 251, 240, 200);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(QRectF(0.38, 0.09, 0.10, 0.08));
    painter.restore();
}

} // namespace zorbel::artwork
