/*
 * Paints message box icons as vector shapes and hands them to a box as a pixmap. The paint
 * functions all draw in a fixed 32 by 32 coordinate space, and the pixmap's device pixel ratio
 * scales that to real pixels, so none of them needs to know the ratio. Each sets the pen and brush
 * it needs, since the disc leaves its own behind.
 */
#include "widgets/MessageBoxIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace widgets {

namespace {

void paintDisc(QPainter& painter, const QColor& colour) {
    // The gradient centre lies up and left of the disc's centre (16, 16), giving a highlight
    // there. The disc's farthest edge is about 21.7 away, so radius 22 just reaches the full
    // colour.
    QRadialGradient fill(QPointF(12, 10), 22);
    fill.setColorAt(0, colour.lighter(150));
    fill.setColorAt(1, colour);
    painter.setPen(QPen(colour.darker(150), 1.2));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

void paintInformation(QPainter& painter) {
    paintDisc(painter, QColor(0x1E, 0x64, 0xC8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 9.5), 2.4, 2.4);
    painter.drawRoundedRect(QRectF(13.8, 13.5, 4.4, 12), 1.2, 1.2);
}

void paintQuestion(QPainter& painter) {
    paintDisc(painter, QColor(0x1E, 0x64, 0xC8));
    QPainterPath hook;
    hook.moveTo(11, 12.5);
    hook.cubicTo(11, 6.5, 21, 6.5, 21, 12);
    hook.cubicTo(21, 15.5, 16, 16, 16, 19.5);
    QPen pen(Qt::white, 3.6);
    pen.setCapStyle(Qt::RoundCap);
    // The round cap extends the hook by half the pen width, from 19.5 to 21.3, which leaves a
    // small gap above the dot starting at 22.2.
    painter.strokePath(hook, pen);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 24.5), 2.3, 2.3);
}

void paintWarning(QPainter& painter) {
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30, 28.5);
    triangle.lineTo(2, 28.5);
    triangle.closeSubpath();
    QLinearGradient fill(0, 2, 0, 29);
    fill.setColorAt(0, QColor(0xFF, 0xE0, 0x60));
    fill.setColorAt(1, QColor(0xF0, 0xA8, 0x00));
    QPen outline(QColor(0x90, 0x60, 0x00), 1.2);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPath(triangle);
    // Without this the mark would be drawn with the triangle's brown outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(14.2, 10, 3.6, 10.5), 1, 1);
    painter.drawEllipse(QPointF(16, 24.2), 2, 2);
}

void paintCritical(QPainter& painter) {
    paintDisc(painter, QColor(0xC8, 0x1E, 0x1E));
    QPen cross(Qt::white, 3.8);
    cross.setCapStyle(Qt::RoundCap);
    painter.setPen(cross);
    painter.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
    painter.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
}

} // namespace

QPixmap messageBoxIcon(QMessageBox::Icon icon, qreal ratio) {
    if (icon == QMessageBox::NoIcon)
        return {};
    // At ratio 1.5 this allocates 48 by 48 device pixels, still addressed as 32 by 32.
    QPixmap pixmap(QSize(kMessageBoxIconSize, kMessageBoxIconSize) * ratio);
    // Must precede the painter, which takes its scaling from the pixmap when it begins.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so the area around the shape has to be cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case QMessageBox::Information:
        paintInformation(painter);
        break;
    case QMessageBox::Question:
        paintQuestion(painter);
        break;
    case QMessageBox::Warning:
        paintWarning(painter);
        break;
    case QMessageBox::Critical:
        paintCritical(painter);
        break;
    case QMessageBox::NoIcon:
        break;
    }
    return pixmap;
}

void setMessageBoxIcon(QMessageBox& box, QMessageBox::Icon icon) {
    if (icon == QMessageBox::NoIcon) {
        box.setIcon(QMessageBox::NoIcon);
        return;
    }
    // The ratio is read once here; the pixmap isn't repainted if the box later moves to a screen
    // with another scale.
    box.setIconPixmap(messageBoxIcon(icon, box.devicePixelRatioF()));
}

} // namespace widgets
