#pragma once

#include "installer/script/MessageBox.h"

#include <exception>

namespace installer::app {

// The program's title: the caption of the box for unhandled script errors.
inline constexpr const char* kApplicationTitle = "Installer";

// Shows the installer's messages as dialog boxes; "\r" in a text is a line break.
bool showMessageDialog(const script::Message& message);
// Routes every message of the parser, the interpreter and the built-in functions to dialogs.
void useWidgetMessageBoxes();

// A script error that no one handled: its text in an error box captioned with the program's
// title.
void showRuntimeError(const std::exception& error);

} // namespace installer::app
