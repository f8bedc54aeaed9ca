#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"

namespace zorbel::assets::artwork {

QImage stripGradient(QSize size) {
    QImage image = canvas::opaqueImage(size, Qt::black);
    QPainter painter(&image);
    const qreal height = size.height();
    QLinearGradient warm(0, 0, 0, height);
    warm.setColorAt(0, QColor(255, 246, 222));
    warm.setColorAt(0.48, QColor(251, 226, 164));
    warm.setColorAt(0.52, QColor(246, 212, 136));
    warm.setColorAt(1, QColor(228, 176, 92));
    painter.fillRect(image.rect(), warm);
    // A light edge on top and a darker one at the bottom give the strip some depth.
    painter.fillRect(QRect(0, 0, size.width(), 1), QColor(255, 250, 236));
    painter.fillRect(QRect(0, size.height() - 1, size.width(), 1), QColor(160, 104, 42));
    return image;
}

} // namespace zorbel::assets::artwork
