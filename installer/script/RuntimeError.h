#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace installer::script {

struct SyntaxNode;

// Aborts the running script at once; the text (UTF-8) is shown as it stands.
class ScriptRuntimeError : public std::runtime_error {
public:
    explicit ScriptRuntimeError(const std::string& message);
};

// The text to show for an error that ended a script or the reading of a package; memory the
// system refused gets words of its own instead of the library's.
std::string errorText(const std::exception& error);

// "Laufzeitfehler im C-Interpreter:", a carriage return and the detail with the node's position:
// "<detail> (Zeile L, Spalte C)."
[[noreturn]] void throwInterpreterError(const std::string& detail, const SyntaxNode* at);

// Refuses array sizes below 0 or above kMaxArrayCount.
void checkArrayCount(int64_t count);

[[noreturn]] void throwArithmeticError(const SyntaxNode* at);
[[noreturn]] void throwComparisonError(const SyntaxNode* at);

} // namespace installer::script
