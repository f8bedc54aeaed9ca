#pragma once

#include "installer/script/Interpreter.h"
#include "installer/script/SyntaxNode.h"

#include <QByteArray>
#include <memory>
#include <string>

namespace installer::script {

// Error: a step raised an error, such as a "#" literal that is no number or global variables
// beyond the memory budget.
enum class StartupFailure { None, Error, Parse, Check };

struct ScriptStartup {
    std::unique_ptr<SyntaxTree> tree; // must outlive the interpreter's use of it
    StartupFailure failure = StartupFailure::None;
    std::string message; // the error's text; the other failures showed their box
};

// The start-up steps both the installer and kospack take: split the script text into lines,
// tokenize, parse (the parser shows its box), prepare the interpreter (its initialize event
// registers the host's functions) and check the calls (the check shows its box). Raises nothing.
ScriptStartup startScript(const QByteArray& scriptText, Interpreter& interpreter);

} // namespace installer::script
