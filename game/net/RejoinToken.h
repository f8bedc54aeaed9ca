#pragma once

#include <cstddef>
#include <string>

namespace zorbel::net {

// The secret with which a seat's copy comes back into a game after its connection broke.
inline constexpr std::size_t kRejoinTokenHexDigits = 32; // 128 bits

// 128 bits from the system's random source, as lower-case hex digits.
std::string newRejoinToken();
bool isRejoinToken(const std::string& text);
// Compares every character, so that the time taken says nothing about where a guess went wrong.
bool sameRejoinToken(const std::string& a, const std::string& b);

} // namespace zorbel::net
