#include "installer/script/ScriptStartup.h"

#include "installer/script/Lexer.h"
#include "installer/script/Parser.h"
#include "installer/script/ScriptText.h"

namespace installer {

ScriptStartup startScript(const QByteArray& scriptText, TCInterpreterEx& interpreter) {
    ScriptStartup startup;
    std::vector<Token> tokens;
    try {
        tokens = tokenize(splitScriptLines(scriptText));
    } catch (const ConversionError& error) {
        startup.failure = StartupFailure::Conversion;
        startup.message = error.what();
        return startup;
    }
    startup.tree = parseScript(tokens);
    if (!startup.tree) {
        startup.failure = StartupFailure::Parse;
        return startup;
    }
    interpreter.prepare(startup.tree->root());
    if (!interpreter.preCheck())
        startup.failure = StartupFailure::Check;
    return startup;
}

} // namespace installer
