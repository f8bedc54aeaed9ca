#pragma once

#include "game/core/Message.h"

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
// Hears every message box shown, whoever answers it (command-line play writes them down).
using MessageBoxListener = std::function<void(const QString& text, const QString& caption)>;
void setMessageBoxListener(MessageBoxListener listener);

core::MessageAnswer messageBox(QWidget* parent, const QString& text, const QString& caption,
                               core::MessageIcon icon,
                               core::MessageButtons buttons = core::MessageButtons::Ok);

// A box with an OK button that does not wait: `closed` comes from the event loop once the user
// closed it. The installed function answers it like the others.
void openMessageBox(QWidget* parent, const QString& text, const QString& caption,
                    core::MessageIcon icon, std::function<void()> closed);

// A question with "Ja" and "Nein" that does not wait: `answered` comes from the event loop with
// the user's answer. The installed function answers it like the others.
void openQuestionBox(QWidget* parent, const QString& text, const QString& caption,
                     std::function<void(core::MessageAnswer)> answered);

// The real message box with German buttons.
core::MessageAnswer systemMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                     core::MessageIcon icon, core::MessageButtons buttons);

} // namespace zorbel::ui::dialogs
