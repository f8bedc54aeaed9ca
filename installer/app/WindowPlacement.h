#pragma once

class QWidget;

namespace installer::app {

// Moves a window to the middle of the screen it is on (the primary screen before it is shown).
void centerOnScreen(QWidget* window);

} // namespace installer::app
