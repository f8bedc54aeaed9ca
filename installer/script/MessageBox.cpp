/*
 * Hands each message to one replaceable function, shared by the whole process, and returns its
 * answer.
 */
#include "installer/script/MessageBox.h"

#include <algorithm>
#include <cstdio>

namespace installer::script {

namespace {

bool printToStandardError(const Message& message) {
    std::string text = message.text;
    std::replace(text.begin(), text.end(), '\r', '\n');
    std::fprintf(stderr, "%s\n", text.c_str());
    return false;
}

// Built on first use, so it is ready even for calls made while other static objects are still
// being initialised.
MessageBoxFunction& currentFunction() {
    static MessageBoxFunction function = printToStandardError;
    return function;
}

} // namespace

void setMessageBoxFunction(MessageBoxFunction function) {
    currentFunction() = function ? std::move(function) : MessageBoxFunction(printToStandardError);
}

bool showMessage(const Message& message) {
    return currentFunction()(message);
}

} // namespace installer::script
