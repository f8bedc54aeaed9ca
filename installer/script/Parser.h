#pragma once

#include "installer/script/SyntaxNode.h"
#include "installer/script/Token.h"

#include <memory>
#include <string>
#include <vector>

namespace installer::script {

struct ParseOutcome {
    std::unique_ptr<SyntaxTree> tree; // null when the parse failed
    std::string error;                // the furthest error: message, "\rZeile: L, Spalte: C"
};

// Deeper nesting of blocks and expressions is refused, so input cannot exhaust the stack.
inline constexpr int kMaxParseNesting = 100;

ParseOutcome parseTokens(const std::vector<Token>& tokens);

// Parses and, on failure, shows the error box itself; null then.
std::unique_ptr<SyntaxTree> parseScript(const std::vector<Token>& tokens);

} // namespace installer::script
