#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <initializer_list>

namespace zorbel::assets::artwork {

// Shared set-up for painting the pictures.
namespace canvas {

// `size` in device-independent pixels; the image has `ratio` device pixels for each, so that it
// can be painted in the size's coordinates and shown sharp on a screen of that pixel ratio.
QImage transparentImage(QSize size, qreal ratio = 1);
QImage opaqueImage(QSize size, const QColor& fill, qreal ratio = 1);

// Antialiased painting in a square design space of `designSize` units mapped onto `size` pixels.
void beginDesign(QPainter& painter, QSize size, qreal designSize = 100);

// A closed polygon through the given corners.
QPainterPath polygon(std::initializer_list<QPointF> corners);

// A round-capped outline pen, `width` in design units.
QPen outlinePen(qreal width, const QColor& colour);

// A linear gradient from the top left (light) to the bottom right (dark) of `rect`.
QLinearGradient shadedFill(const QRectF& rect, const QColor& base, int lighter = 135,
                           int darker = 135);

// A soft gloss over the upper part of `rect`, clipped to `shape`.
void paintGloss(QPainter& painter, const QPainterPath& shape, const QRectF& rect);

} // namespace canvas

} // namespace zorbel::assets::artwork
