#pragma once

#include "installer/script/Token.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace installer {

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
        : m_tokens(tokens) {}

    const Token& currentToken() const { return m_tokens[m_position]; }
    size_t position() const { return m_position; }
    void setCurrentToken(size_t position) { m_position = position; }
    const Token& nextToken() {
        const Token& token = m_tokens[m_position];
        if (m_position + 1 < m_tokens.size())
            ++m_position;
        return token;
    }
    int nextKind() { return nextToken().kind; }

private:
    const std::vector<Token>& m_tokens;
    size_t m_position = 0;
};

} // namespace installer
