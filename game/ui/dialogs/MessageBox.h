#pragma once

#include "game/core/GameHost.h"

#include <QString>
#include <functional>

class QWidget;

namespace zorbel::ui::dialogs {

// Every message box of the dialogs goes through one function, so that tests can answer them.
// Texts may hold "\r" for a line break.
using MessageBoxFunction =
    std::function<core::MessageAnswer(QWidget* parent, const QString& text, const QString& caption,
                                      core::MessageIcon icon, core::MessageButtons buttons)>;

// An empty function restores the real message box.
void setMessageBoxFunction(MessageBoxFunction function);

core::MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& caption,
                               core::MessageIcon icon,
                               core::MessageButtons buttons = core::MessageButtons::Ok);

// The real message box with German buttons.
core::MessageAnswer systemMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                     core::MessageIcon icon, core::MessageButtons buttons);

} // namespace zorbel::ui::dialogs
