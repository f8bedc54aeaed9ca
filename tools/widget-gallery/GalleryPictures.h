#pragma once

#include <QPixmap>

namespace widgetgallery {

// Pictures drawn for the gallery: a stone texture tile and tool-strip icons.

QPixmap stoneTexture();
// A light vertical gradient, the background of a tool strip.
QPixmap stripGradient(int height);
QPixmap dieIcon();
QPixmap diskIcon();
QPixmap cupIcon();
// The same picture without colour, as tool buttons show it while the pointer is elsewhere.
QPixmap greyed(const QPixmap& picture);

} // namespace widgetgallery
