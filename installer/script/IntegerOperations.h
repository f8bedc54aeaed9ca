#pragma once

#include "installer/script/RuntimeError.h"
#include "installer/script/Token.h"

#include <cstdint>

namespace installer::script {

// The script's integer arithmetic: 32 bits wrapping around, division and remainder truncating
// toward zero, a zero divisor a runtime error at the operator.

inline int32_t wrapInteger(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

[[noreturn, gnu::noinline, gnu::cold]] inline void throwDivisionByZero(const SyntaxNode* at) {
    throwInterpreterError("Division durch Null", at);
}

// kind is an arithmetic operator or its compound assignment.
[[gnu::always_inline]] inline int32_t applyIntegerOperator(int kind, int32_t left, int32_t right,
                                                           const SyntaxNode* at) {
    switch (kind) {
    case TkPlus:
    case TkPlusAssign:
        return wrapInteger(int64_t(left) + right);
    case TkMinus:
    case TkMinusAssign:
        return wrapInteger(int64_t(left) - right);
    case TkStar:
    case TkStarAssign:
        return wrapInteger(int64_t(left) * right);
    case TkSlash:
    case TkSlashAssign:
        if (right == 0)
            throwDivisionByZero(at);
        // -2147483648 / -1 wraps around instead of trapping.
        return right == -1 ? wrapInteger(-int64_t(left)) : left / right;
    default:
        if (right == 0)
            throwDivisionByZero(at);
        return right == -1 ? 0 : left % right;
    }
}

inline bool isComparisonKind(int kind) {
    return kind == TkEqual || kind == TkNotEqual || kind == TkLess || kind == TkGreater ||
           kind == TkLessEqual || kind == TkGreaterEqual;
}

[[gnu::always_inline]] inline bool compareIntegers(int kind, int32_t a, int32_t b) {
    switch (kind) {
    case TkEqual:
        return a == b;
    case TkNotEqual:
        return a != b;
    case TkLess:
        return a < b;
    case TkGreater:
        return a > b;
    case TkLessEqual:
        return a <= b;
    default:
        return a >= b;
    }
}

} // namespace installer::script
