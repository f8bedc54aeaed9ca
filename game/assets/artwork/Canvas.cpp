/*
 * Sets up the images, pens, brushes and paths that the pictures are painted with. An image gets
 * its ratio first and a painter on it may then take a design space scaled on top, so drawing code
 * can work in the same units at every pixel ratio.
 */
#include "game/assets/artwork/Canvas.h"

#include "game/assets/artwork/Palette.h"

#include <QPainterPath>

namespace zorbel::assets::artwork {

namespace canvas {

namespace {

QImage scaledImage(QSize size, qreal ratio, QImage::Format format) {
    // The buffer is in device pixels: 520 x 168 at ratio 1.5 gives 780 x 252. The ratio set next
    // lets a painter go on using 520 x 168.
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QImage transparentImage(QSize size, qreal ratio) {
    QImage image = scaledImage(size, ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage opaqueImage(QSize size, const QColor& fill, qreal ratio) {
    QImage image = scaledImage(size, ratio, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void beginDesign(QPainter& painter, QSize size, qreal designSize) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::TextAntialiasing);
    // Multiplies onto the painter's present transform, so call it once per painter; 31 pixels for
    // 100 units scale by 0.31.
    painter.scale(size.width() / designSize, size.height() / designSize);
}

QPainterPath polygon(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

QPen outlinePen(qreal width, const QColor& colour) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QLinearGradient shadedFill(const QRectF& rect, const QColor& base, int lighter, int darker) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, base.lighter(lighter));
    gradient.setColorAt(0.55, base);
    gradient.setColorAt(1, base.darker(darker));
    return gradient;
}

void paintGloss(QPainter& painter, const QPainterPath& shape, const QRectF& rect) {
    QColor top = palette::kHighlight;
    top.setAlpha(150);
    QColor bottom = palette::kHighlight;
    bottom.setAlpha(0);
    QLinearGradient gloss(rect.topLeft(), QPointF(rect.left(), rect.top() + rect.height() * 0.55));
    gloss.setColorAt(0, top);
    gloss.setColorAt(1, bottom);
    painter.save();
    // Intersecting keeps a clip the caller has already set; restore brings it back afterwards.
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    // Ends at 55% of the height, just where the gradient reaches alpha 0, so no lower edge shows.
    painter.drawRect(rect.adjusted(0, 0, 0, -rect.height() * 0.45));
    painter.restore();
}

} // namespace canvas

} // namespace zorbel::assets::artwork
