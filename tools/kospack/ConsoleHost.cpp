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
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

bool isYes(std::string answer) {
    answer.erase(
        std::remove_if(answer.begin(), answer.end(), [](unsigned char c) { return c <= 32; }),
        answer.end());
    return answer == "y" || answer == "Y" || answer == "j" || answer == "J" || answer == "ja" ||
           answer == "Ja" || answer == "yes";
}

} // namespace

void useConsoleMessageBoxes() {
    installer::setMessageBoxFunction([](const installer::Message& message) {
        writeLine(stderr, message.text);
        return false;
    });
}

void defineConsoleFunctions(installer::HostFunctions& host) {
    using installer::Builtin;
    using installer::HostCall;
    using installer::ScriptValue;
    host.define(Builtin::MessageBox, [](HostCall& call) -> std::optional<ScriptValue> {
        writeLine(stdout, call.text("s1"));
        return std::nullopt;
    });
    host.define(Builtin::Print, [](HostCall& call) -> std::optional<ScriptValue> {
        call.text("textfield");
        writeLine(stdout, call.text("s1"));
        return std::nullopt;
    });
    host.define(Builtin::AskYesNo, [](HostCall& call) {
        writeLine(stdout, call.text("text") + " (j/n)");
        std::string answer;
        std::getline(std::cin, answer);
        return ScriptValue::ofBool(isYes(answer));
    });
    host.setFallback([](HostCall& call) -> std::optional<ScriptValue> {
        throw installer::ScriptRuntimeError(call.function().name +
                                            ": nicht verfügbar im Konsolenmodus");
    });
}

} // namespace kospack
