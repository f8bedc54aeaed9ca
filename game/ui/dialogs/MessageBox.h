#pragma once

#include "game/core/GameHost.h"

#include <QString>
#include <functional>

class QWidget;

namespace dialogs {

// Every message box of the dialogs goes through one function, so that tests can answer them.
// Texts may hold "\r" for a line break.
using MessageBoxFunction = std::function<zorbel::MessageAnswer(
    QWidget* parent, const QString& text, const QString& caption, zorbel::MessageIcon icon,
    zorbel::MessageButtons buttons)>;

// An empty function restores the real message box.
void setMessageBoxFunction(MessageBoxFunction function);

zorbel::MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& caption,
                                 zorbel::MessageIcon icon,
                                 zorbel::MessageButtons buttons = zorbel::MessageButtons::Ok);

// The real message box with German buttons.
zorbel::MessageAnswer systemMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                       zorbel::MessageIcon icon, zorbel::MessageButtons buttons);

} // namespace dialogs
