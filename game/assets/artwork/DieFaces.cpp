/*
 * Paints a die face in a 100-unit design space: a pip count is turned into grid cells, then
 * shadow, body and pips are painted over one another in that order. The cells are placed around
 * the centre of the body, not of the image, so moving the body moves the pips with it.
 */
#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"

#include <QPainterPath>
#include <vector>

namespace zorbel::assets::artwork {

namespace {

const QRectF kBody{6, 5, 88, 88};
constexpr qreal kCorner = 18;
constexpr qreal kPipRadius = 8.5;
constexpr qreal kPipStep = 22;

// Pip positions on a 3 x 3 grid around the centre, -1 to 1 on each axis.
std::vector<QPoint> pipLayout(int pips) {
    switch (pips) {
    case 1:
        return {{0, 0}};
    case 2:
        // y runs downwards, so the two pips stand at the upper right and the lower left.
        return {{1, -1}, {-1, 1}};
    case 3:
        return {{1, -1}, {0, 0}, {-1, 1}};
    case 4:
        return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5:
        return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    case 6:
        return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    default:
        // The empty layout is what makes dieFace return a null image.
        return {};
    }
}

void paintShadow(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    // Four faint shapes, grown by 3, 2, 1 and 0, overlap so that the shadow is densest inside and
    // fades outwards. The largest reaches 94 + 3 + 3 = 100 on the right and 93 + 4 + 3 = 100 at
    // the bottom, exactly the image's edge.
    for (int ring = 0; ring < 4; ++ring) {
        painter.setBrush(QColor(40, 24, 8, 14));
        const qreal grow = 3 - ring;
        painter.drawRoundedRect(kBody.translated(3, 4).adjusted(-grow, -grow, grow, grow),
                                kCorner + grow, kCorner + grow);
    }
}

void paintBody(QPainter& painter) {
    QRadialGradient ivory(kBody.left() + 30, kBody.top() + 24, 95);
    ivory.setColorAt(0, QColor(255, 252, 243));
    ivory.setColorAt(0.45, QColor(247, 238, 218));
    ivory.setColorAt(1, QColor(214, 194, 158));
    painter.setPen(canvas::outlinePen(2, QColor(140, 111, 74)));
    painter.setBrush(ivory);
    painter.drawRoundedRect(kBody, kCorner, kCorner);

    // A bevel: light along the upper left inner edge, shade along the lower right.
    QLinearGradient bevel(kBody.topLeft(), kBody.bottomRight());
    bevel.setColorAt(0, QColor(255, 253, 246, 220));
    bevel.setColorAt(0.5, QColor(255, 253, 246, 0));
    // Both middle stops have alpha 0, so the change from light to brown can't be seen.
    bevel.setColorAt(0.51, QColor(150, 118, 70, 0));
    bevel.setColorAt(1, QColor(150, 118, 70, 120));
    painter.setPen(QPen(QBrush(bevel), 3));
    painter.setBrush(Qt::NoBrush);
    // The corner radius shrinks by the same 4 as the inset, which keeps the bevel parallel to the
    // body's edge.
    painter.drawRoundedRect(kBody.adjusted(4, 4, -4, -4), kCorner - 4, kCorner - 4);
}

void paintPip(QPainter& painter, const QPointF& centre) {
    painter.setPen(Qt::NoPen);
    // The light lower right rim makes the pip look drilled into the die.
    painter.setBrush(QColor(255, 250, 236, 230));
    // Shifted and slightly larger, it shows only at the lower right once the dark pip covers the
    // rest.
    painter.drawEllipse(centre + QPointF(0.9, 0.9), kPipRadius + 0.6, kPipRadius + 0.6);
    QRadialGradient hollow(centre + QPointF(1.5, 1.8), kPipRadius);
    hollow.setColorAt(0, QColor(66, 56, 50));
    hollow.setColorAt(1, QColor(20, 16, 13));
    painter.setBrush(hollow);
    painter.drawEllipse(centre, kPipRadius, kPipRadius);
}

} // namespace

QImage dieFace(int pips, qreal ratio) {
    const std::vector<QPoint> layout = pipLayout(pips);
    if (layout.empty())
        return {};
    const QSize size(kDieFaceSize, kDieFaceSize);
    QImage image = canvas::transparentImage(size, ratio);
    QPainter painter(&image);
    canvas::beginDesign(painter, size);
    paintShadow(painter);
    paintBody(painter);
    const QPointF centre = kBody.center();
    // The body's centre is 50, 49, so cell 1, -1 lands at 72, 27.
    for (const QPoint& cell : layout)
        paintPip(painter, centre + QPointF(cell.x() * kPipStep, cell.y() * kPipStep));
    return image;
}

} // namespace zorbel::assets::artwork
