#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace zorbel::core {

inline void appendPiece(std::string& text, std::string_view piece) {
    text.append(piece);
}

inline void appendPiece(std::string& text, int number) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

// Replaces text by the pieces joined without separators. Reusing one string keeps the
// composition free of allocations once it has grown.
template <typename... Pieces>
const std::string& compose(std::string& text, const Pieces&... pieces) {
    text.clear();
    (appendPiece(text, pieces), ...);
    return text;
}

} // namespace zorbel::core
