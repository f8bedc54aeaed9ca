/*
 * Centres a window within the part of the screen not taken by task bars; without a screen it stays
 * put.
 */
#include "installer/app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace installer::app {

void centerOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Uses the current size, so resize the window before calling.
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace installer::app
