/*
 * Turns script lines into a flat token list. normaliseLine tidies one line, LineScanner cuts it
 * into raw texts with their line and column, joinOperators merges two-character operators that
 * were cut apart, and classify gives a text its kind. tokenize drives these steps in that order
 * and then settles what depends on a neighbour: a name is a function name only if an open
 * parenthesis follows, so the kinds must be known before that last loop runs.
 */
#include "installer/script/Lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace installer::script {

namespace {

// Each of these ends the token before it and is a token itself. & and | are not among them, so
// a&&b stays one text while a && b gives three.
constexpr std::string_view kSeparators = "=(){}<>;,+-*/!%[]";
constexpr size_t kMaxTokenLength = 255;

// Matched without regard to case; a hit is stored in upper case, the only spelling kFixedTokens
// knows.
constexpr std::array<std::string_view, 14> kKeywords = {
    "IF",  "DO",   "FOR",  "WHILE",  "ELSE",   "TRUE",    "FALSE",
    "INT", "BOOL", "VOID", "STRING", "RETURN", "TYPEDEF", "STRUCT"};

struct FixedToken {
    std::string_view text;
    int kind;
};

constexpr FixedToken kFixedTokens[] = {
    {"WHILE", TkWhile},
    {"FOR", TkFor},
    {"RETURN", TkReturn},
    {"(", TkOpenParen},
    {")", TkCloseParen},
    {"{", TkOpenBrace},
    {"}", TkCloseBrace},
    {",", TkComma},
    {";", TkSemicolon},
    {"+", TkPlus},
    {"-", TkMinus},
    {"*", TkStar},
    {"/", TkSlash},
    {"<", TkLess},
    {">", TkGreater},
    {"!=", TkNotEqual},
    {"=", TkAssign},
    {"==", TkEqual},
    {"&&", TkAnd},
    {"||", TkOr},
    {"!", TkNot},
    {"IF", TkIf},
    {"ELSE", TkElse},
    {"<=", TkLessEqual},
    {">=", TkGreaterEqual},
    {"++", TkIncrement},
    {"+=", TkPlusAssign},
    {"--", TkDecrement},
    {"-=", TkMinusAssign},
    {"*=", TkStarAssign},
    {"/=", TkSlashAssign},
    {"INT", TkInt},
    {"BOOL", TkBool},
    {"STRING", TkStringType},
    {"VOID", TkVoid},
    {"%", TkPercent},
    {"%=", TkPercentAssign},
    {"[", TkOpenBracket},
    {"]", TkCloseBracket},
    {"[]", TkBrackets},
    {"DO", TkDo},
    {"TRUE", TkTrue},
    {"FALSE", TkFalse},
};

constexpr std::array<std::string_view, 12> kJoinedPairs = {
    "==", "!=", ">=", "<=", "+=", "-=", "*=", "/=", "%=", "++", "--", "[]"};

bool isSeparator(char c) {
    return kSeparators.find(c) != std::string_view::npos;
}

// Covers the space and every byte below it. The cast keeps bytes from 128 up, as in UTF-8 text,
// from turning negative and counting as blank.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string toUpper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; });
    return upper;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string normaliseLine(std::string_view raw) {
    std::string line(trimBlanks(raw));
    // The scanner flushes a word when it meets a blank, so without this one the last word of a
    // line would be lost. "  a   b" becomes "a b ".
    line.push_back(' ');
    std::string collapsed;
    collapsed.reserve(line.size());
    for (char c : line) {
        if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ')
            continue;
        collapsed.push_back(c);
    }
    return collapsed;
}

class LineScanner {
public:
    LineScanner(std::vector<Token>& tokens, int lineNumber)
        : tokens_(tokens)
        , line_(lineNumber) {}

    // Collects characters in text until a closing quote, a separator, a blank or the end of a
    // keyword flushes it. For x=10; it emits x and = at the second character, then 10 and ; at the
    // fifth.
    void scan(const std::string& line) {
        std::string text;
        bool inString = false;
        for (size_t index = 0; index < line.size(); ++index) {
            const char c = line[index];
            const int column = int(index) + 1;
            const bool hasNext = index + 1 < line.size();
            text.push_back(c);
            if (c == '"') {
                if (inString) {
                    emit(text, column - 1);
                    text.clear();
                }
                inString = !inString;
            }
            // Inside quotes, separators, blanks and // are ordinary characters.
            if (inString)
                continue;
            // Must precede the separator test, which would emit the slash and empty text before
            // the second one is seen.
            if (text == "/" && hasNext && line[index + 1] == '/')
                return;
            if (isSeparator(c)) {
                if (text.size() > 1)
                    emit(std::string_view(text).substr(0, text.size() - 1), column);
                emit(std::string_view(&c, 1), column);
                text.clear();
            }
            if (!text.empty() && text.back() == ' ') {
                emit(std::string_view(text).substr(0, text.size() - 1), column);
                text.clear();
            }
            // Looks one character ahead because a keyword goes out in upper case, while the
            // branches above emit text as written. In while( the final e is column 5, and 5 - 5 +
            // 1 gives column 1.
            if (hasNext && (isSeparator(line[index + 1]) || line[index + 1] == ' ')) {
                const std::string upper = toUpper(text);
                if (std::find(kKeywords.begin(), kKeywords.end(), upper) != kKeywords.end()) {
                    emit(upper, column - int(upper.size()) + 1);
                    text.clear();
                }
            }
        }
    }

private:
    void emit(std::string_view raw, int column) {
        const std::string_view text = trimBlanks(raw);
        if (text.empty())
            return;
        tokens_.push_back({std::string(text.substr(0, kMaxTokenLength)), TkNone, line_, column});
    }

    std::vector<Token>& tokens_;
    int line_;
};

// Works on texts alone, so blanks or a line break between the two halves do not keep them apart.
// Pairs are taken from the left: = = = becomes == and =.
std::vector<Token> joinOperators(std::vector<Token>&& tokens) {
    std::vector<Token> joined;
    joined.reserve(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token token = std::move(tokens[i]);
        if (i + 1 < tokens.size()) {
            const std::string pair = token.text + tokens[i + 1].text;
            if (std::find(kJoinedPairs.begin(), kJoinedPairs.end(), pair) != kJoinedPairs.end()) {
                token.text = pair;
                ++i;
            }
        }
        joined.push_back(std::move(token));
    }
    return joined;
}

// Later tests overwrite earlier ones. A text that matches nothing keeps TkNone, which tokenize
// resolves to a name.
void classify(Token& token) {
    const std::string& text = token.text;
    for (const FixedToken& fixed : kFixedTokens) {
        if (text == fixed.text)
            token.kind = fixed.kind;
    }
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        token.kind = TkString;
    if (!text.empty() && text.front() == '#')
        token.kind = TkCharCode;
    if (!text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        token.kind = TkNumber;
    if (!text.empty() && text.front() == '$' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return hexDigit(c) >= 0; })) {
        uint32_t value = 0;
        for (size_t i = 1; i < text.size(); ++i)
            value = value * 16 + uint32_t(hexDigit(text[i]));
        token.kind = TkNumber;
        token.text = std::to_string(static_cast<int32_t>(value));
    }
}

} // namespace

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' ist kein gültiger Integerwert") {}

int parseScriptInteger(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int base = 10;
    if (!digits.empty() && digits.front() == '$') {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty())
        throw ConversionError(text);
    int64_t value = 0;
    for (char c : digits) {
        const int digit = base == 16 ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            throw ConversionError(text);
        value = value * base + digit;
        // Checked after each digit, so value stays far below the int64_t limit before the next
        // multiplication.
        if (value > int64_t(std::numeric_limits<uint32_t>::max()))
            throw ConversionError(text);
    }
    // Hexadecimal digits give a 32-bit pattern, and the sign is applied afterwards: $FFFFFFFF is
    // -1 and -$FFFFFFFF is 1.
    if (base == 16)
        value = static_cast<int32_t>(static_cast<uint32_t>(value));
    if (negative)
        value = -value;
    // Tested only after the sign, because -2147483648 is valid while 2147483648 is not. Decimal
    // 4294967295 passes the loop and is refused here.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw ConversionError(text);
    return static_cast<int>(value);
}

std::vector<Token> tokenize(const std::vector<std::string>& lines) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < lines.size(); ++i)
        LineScanner(tokens, int(i) + 1).scan(normaliseLine(lines[i]));
    tokens = joinOperators(std::move(tokens));
    for (Token& token : tokens)
        classify(token);
    // Added before the loop so that the last real token also has a successor to look at; the loop
    // stops short of the end token itself.
    tokens.push_back({std::string(), TkEnd, 0, 0});
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.kind == TkString) {
            token.text = token.text.substr(1, token.text.size() - 2);
        } else if (token.kind == TkCharCode) {
            // The code is cut to its low byte: #65 and #321 both give A, as 321 - 256 is 65.
            token.text = std::string(1, char(parseScriptInteger(token.text.substr(1)) & 0xFF));
            token.kind = TkString;
        } else if (token.kind == TkNone) {
            token.kind = tokens[i + 1].kind == TkOpenParen ? TkFunctionName : TkName;
        }
    }
    return tokens;
}

} // namespace installer::script
