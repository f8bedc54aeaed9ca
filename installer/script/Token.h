/*
 * Defines the token, a piece of script text with its kind and position, that the tokenizer hands
 * to the parser. The kinds double as syntax node kinds, so a new one must avoid the numbers
 * NodeKind uses, such as 4, 38 or 43.
 */
#pragma once

#include <string>

namespace installer::script {

// Token kinds; node kinds of the syntax tree share these numbers.
enum TokenKind : int {
    TkNone = 0,
    TkNumber = 1,
    TkWhile = 6,
    TkFor = 7,
    TkReturn = 8,
    TkOpenParen = 9,
    TkCloseParen = 10,
    TkOpenBrace = 11,
    TkCloseBrace = 12,
    TkComma = 14,
    TkSemicolon = 15,
    TkPlus = 16,
    TkMinus = 17,
    TkStar = 18,
    TkSlash = 19,
    TkLess = 20,
    TkGreater = 21,
    TkNotEqual = 22,
    TkAssign = 23,
    TkEqual = 24,
    TkAnd = 25,
    TkOr = 26,
    TkNot = 27,
    TkIf = 28,
    TkElse = 29,
    TkLessEqual = 30,
    TkGreaterEqual = 31,
    TkIncrement = 32,
    TkPlusAssign = 33,
    TkDecrement = 34,
    TkMinusAssign = 35,
    TkStarAssign = 36,
    TkSlashAssign = 37,
    TkString = 39,
    // The three type keywords must keep the numbers of ValueType, as the binder casts one to the
    // other.
    TkInt = 40,
    TkBool = 41,
    TkStringType = 42,
    TkEnd = 46,
    TkFunctionName = 50,
    TkName = 51,
    TkVoid = 52,
    TkPercent = 53,
    TkPercentAssign = 54,
    TkOpenBracket = 55,
    TkCloseBracket = 56,
    TkBrackets = 57,
    TkDo = 59,
    TkTrue = 60,
    TkFalse = 61,
    TkCharCode = 62,
};

// Line and column are copied into the nodes made from a token and end up in runtime error texts.
struct Token {
    std::string text;
    int kind = TkNone;
    int line = 0;
    int column = 0;
};

} // namespace installer::script
