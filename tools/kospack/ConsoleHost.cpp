/*
 * Lets scripts run in a terminal by replacing the message box function and the built-ins that talk
 * to the user. Output from the script goes to stdout and message boxes go to stderr, both through
 * writeLine, so the two can be redirected separately. Built-ins that have no console form end in a
 * fallback that throws.
 */
#include "tools/kospack/ConsoleHost.h"

#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace kospack {
namespace {

// "\r" is the scripts' line break.
void writeLine(std::FILE* stream, std::string text) {
    std::replace(text.begin(), text.end(), '\r', '\n');
    // Written by length, so a zero byte inside the text doesn't cut it off.
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    // Flushed so that a question is visible before stdin is read, even when stdout is a pipe.
    std::fflush(stream);
}

bool isYes(std::string answer) {
    // Drops spaces and control characters anywhere in the answer, so "ja\r" counts as "ja". The
    // lambda takes unsigned char because bytes above 127 would be negative as signed char and be
    // dropped too.
    answer.erase(
        std::remove_if(answer.begin(), answer.end(), [](unsigned char c) { return c <= 32; }),
        answer.end());
    return answer == "y" || answer == "Y" || answer == "j" || answer == "J" || answer == "ja" ||
           answer == "Ja" || answer == "yes";
}

} // namespace

void useConsoleMessageBoxes() {
    installer::script::setMessageBoxFunction([](const installer::script::Message& message) {
        // Only the text is printed; the caption and icon of the message are left out.
        writeLine(stderr, message.text);
        return false;
    });
}

void defineConsoleFunctions(installer::functions::HostFunctions& host) {
    using installer::functions::Builtin;
    using installer::functions::HostCall;
    using installer::script::ScriptValue;
    host.define(
        installer::functions::Builtin::MessageBox,
        [](installer::functions::HostCall& call) -> std::optional<installer::script::ScriptValue> {
            writeLine(stdout, call.text("s1"));
            return std::nullopt;
        });
    host.define(
        installer::functions::Builtin::Print,
        [](installer::functions::HostCall& call) -> std::optional<installer::script::ScriptValue> {
            call.text("textfield");
            writeLine(stdout, call.text("s1"));
            return std::nullopt;
        });
    host.define(installer::functions::Builtin::AskYesNo, [](installer::functions::HostCall& call) {
        writeLine(stdout, call.text("text") + " (j/n)");
        std::string answer;
        // At the end of input the answer stays empty, which isYes takes as no.
        std::getline(std::cin, answer);
        return installer::script::ScriptValue::ofBool(isYes(answer));
    });
    // Throwing makes the script stop with the function's name instead of going on with a made-up
    // result.
    host.setFallback(
        [](installer::functions::HostCall& call) -> std::optional<installer::script::ScriptValue> {
            throw installer::script::ScriptRuntimeError(call.function().name +
                                                        ": nicht verfügbar im Konsolenmodus");
        });
}

} // namespace kospack
