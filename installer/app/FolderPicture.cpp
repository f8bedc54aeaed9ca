/*
 * Paints a 16 by 16 pixel icon in memory at each call, first the folder and then the plus over its
 * upper right corner.
 */
#include "installer/app/FolderPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace installer::app {

QPixmap folderPicture() {
    QPixmap picture(16, 16);
    // A new pixmap starts with undefined pixels, so it is cleared before anything is painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath folder;
    // Half-pixel coordinates keep the one-pixel outline crisp under antialiasing.
    folder.moveTo(0.5, 3.5);
    folder.lineTo(5.5, 3.5);
    folder.lineTo(7.0, 5.0);
    folder.lineTo(13.5, 5.0);
    folder.lineTo(13.5, 13.5);
    folder.lineTo(0.5, 13.5);
    folder.closeSubpath();
    painter.setPen(QColor(0x80, 0x60, 0x00));
    painter.setBrush(QColor(0xF0, 0xC8, 0x40));
    painter.drawPath(folder);

    painter.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.0));
    painter.drawLine(QPointF(12.0, 0.5), QPointF(12.0, 7.5));
    painter.drawLine(QPointF(8.5, 4.0), QPointF(15.5, 4.0));
    return picture;
}

} // namespace installer::app
