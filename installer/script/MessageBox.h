#pragma once

#include <functional>
#include <string>

namespace installer::script {

enum class MessageIcon { None, Information, Question, Error };
enum class MessageButtons { Ok, YesNo };

// One message box of the installer: texts are script bytes (UTF-8 for our own texts) with "\r"
// as the line break.
struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Every box the parser, interpreter and built-in functions show goes through this one function:
// the installer shows a dialog, the console tool prints. The result is true for "Yes" (and OK).
using MessageBoxFunction = std::function<bool(const Message&)>;

// Replaces the function; an empty one restores the default (text on stderr, answer "No").
void setMessageBoxFunction(MessageBoxFunction function);
bool showMessage(const Message& message);

} // namespace installer::script
