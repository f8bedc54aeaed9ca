#pragma once

class QWidget;

namespace installer::app {

// setAlign's values: 1 top, 2 right, 3 left, 4 the whole client area, 5 bottom.
enum class Dock { None = 0, Top = 1, Right = 2, Left = 3, All = 4, Bottom = 5 };

// Docks the widget at an edge of its parent (or over all of it) and keeps it there when the
// parent changes size. Docked siblings share the space the way forms do: top and bottom ones
// first, then left and right ones, then the one that fills the rest. False, and nothing
// changes, for values other than 1 to 5 or a widget without a parent.
bool dockWidget(QWidget* widget, int align);
Dock dockOf(const QWidget* widget);

} // namespace installer::app
