#pragma once

#include "installer/script/Interpreter.h"
#include "installer/script/SyntaxNode.h"

#include <QByteArray>
#include <memory>
#include <string>

namespace installer {

enum class StartupFailure { None, Conversion, Parse, Check };

struct ScriptStartup {
    std::unique_ptr<SyntaxTree> tree; // must outlive the interpreter's use of it
    StartupFailure failure = StartupFailure::None;
    std::string message; // the conversion error's text; the other failures showed their box
};

// The start-up steps both the installer and kospack take: split the script text into lines,
// tokenize, parse (the parser shows its box), prepare the interpreter (its initialize event
// registers the host's functions) and check the calls (the check shows its box).
ScriptStartup startScript(const QByteArray& scriptText, TCInterpreterEx& interpreter);

} // namespace installer
