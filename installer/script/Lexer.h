#pragma once

#include "installer/script/Token.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace installer::script {

// A "#" character literal whose rest is no integer.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string& text);
};

// Reads an integer the way the script's conversions do: optional sign, then decimal digits or
// "$" and hexadecimal digits, within the signed 32-bit range. Throws ConversionError.
int parseScriptInteger(const std::string& text);

// Turns the script's lines into one token list ending with the end token. Never fails, except
// for a "#" literal that is no number (ConversionError).
std::vector<Token> tokenize(const std::vector<std::string>& lines);

// The parser's cursor over a token list: the token that will be read next.
class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens)
        : tokens_(tokens) {}

    const Token& currentToken() const { return tokens_[position_]; }
    size_t position() const { return position_; }
    void setCurrentToken(size_t position) { position_ = position; }
    const Token& nextToken() {
        const Token& token = tokens_[position_];
        if (position_ + 1 < tokens_.size())
            ++position_;
        return token;
    }
    int nextKind() { return nextToken().kind; }

private:
    const std::vector<Token>& tokens_;
    size_t position_ = 0;
};

} // namespace installer::script
