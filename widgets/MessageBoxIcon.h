#pragma once

#include <QMessageBox>

namespace widgets {

// Gives the box its icon painted for the box's screen, so that it stays sharp where the screen
// scales: the toolkit's own icons are small bitmaps that get blurred when enlarged.
void setMessageBoxIcon(QMessageBox& box, QMessageBox::Icon icon);

// The icon alone, 32 device-independent pixels square, with `ratio` device pixels for each.
inline constexpr int kMessageBoxIconSize = 32;
QPixmap messageBoxIcon(QMessageBox::Icon icon, qreal ratio);

} // namespace widgets
