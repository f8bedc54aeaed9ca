/*
 * Runs the start-up steps in order inside one try block, stops at the first that fails and reports
 * the outcome in a ScriptStartup.
 */
#include "installer/script/ScriptStartup.h"

#include "installer/script/Lexer.h"
#include "installer/script/Parser.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"

namespace installer::script {

ScriptStartup startScript(const QByteArray& scriptText, Interpreter& interpreter) {
    ScriptStartup startup;
    try {
        const std::vector<Token> tokens = tokenize(splitScriptLines(scriptText));
        startup.tree = parseScript(tokens);
        // The parser reports failure by null instead of throwing, and prepare needs a root, so the
        // function leaves here.
        if (!startup.tree) {
            startup.failure = StartupFailure::Parse;
            return startup;
        }
        interpreter.prepare(startup.tree->root());
        // The tree goes back to the caller even when the check fails, as the prepared interpreter
        // may still point into it.
        if (!interpreter.preCheck())
            startup.failure = StartupFailure::Check;
    } catch (const std::exception& error) {
        // What the globals took so far goes back to the budget.
        interpreter.freeGlobals();
        startup.failure = StartupFailure::Error;
        startup.message = errorText(error);
    }
    return startup;
}

} // namespace installer::script
