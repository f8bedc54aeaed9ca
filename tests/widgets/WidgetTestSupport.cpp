/*
 * Shows, renders and sends events to widgets for the tests, and counts their paint events through
 * an event filter.
 */
#include "tests/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QTest>

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // The result is dropped, so a window that never becomes active does not fail here.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
}

QImage render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Without DrawWindowBackground, pixels the widget does not paint itself stay transparent.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

void sendEnter(QWidget* widget) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

PaintCounter::PaintCounter(QWidget* widget)
    : QObject(widget) {
    widget->installEventFilter(this);
}

bool PaintCounter::repaintedSince(int before) {
    QApplication::processEvents();
    QApplication::processEvents();
    return count_ > before;
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint)
        ++count_;
    // Returning false passes the event on, so the watched widget still paints.
    return false;
}
