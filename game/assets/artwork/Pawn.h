#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace zorbel::assets::artwork {

// A game figure (cone body, ball head, round foot) filling `box`, lit from the top left.
void paintPawn(QPainter& painter, const QRectF& box, const QColor& colour, qreal outlineWidth);

} // namespace zorbel::assets::artwork
