/*
 * Builds the German error texts a failing script ends with and throws them as ScriptRuntimeError.
 * The arithmetic and comparison helpers only choose the detail and hand it to
 * throwInterpreterError, which adds the node's line and column; checkArrayCount gets no node and
 * so reports no position.
 */
#include "installer/script/RuntimeError.h"

#include "installer/script/ScriptValue.h"
#include "installer/script/SyntaxNode.h"

#include <new>

namespace installer::script {

ScriptRuntimeError::ScriptRuntimeError(const std::string& message)
    : std::runtime_error(message) {}

std::string errorText(const std::exception& error) {
    // Tested by type, so std::bad_array_new_length, which derives from std::bad_alloc, gets the
    // same words.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Nicht genug Arbeitsspeicher.";
    return error.what();
}

void throwInterpreterError(const std::string& detail, const SyntaxNode* at) {
    // The node is read without a test, so callers must pass one.
    throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\r" + detail + " (Zeile " +
                             std::to_string(at->line) + ", Spalte " + std::to_string(at->column) +
                             ").");
}

void checkArrayCount(int64_t count) {
    if (count < 0 || count > kMaxArrayCount)
        throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\rArraygröße " +
                                 std::to_string(count) + " nicht erlaubt (0 bis " +
                                 std::to_string(kMaxArrayCount) + ").");
}

void throwArithmeticError(const SyntaxNode* at) {
    throwInterpreterError("Parameter in arithmetischer Anweisung nicht kompatibel", at);
}

void throwComparisonError(const SyntaxNode* at) {
    throwInterpreterError("Parameter in Vergleich nicht kompatibel", at);
}

} // namespace installer::script
