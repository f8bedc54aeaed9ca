/*
 * Draws a token as four random 32-bit words in hex, checks whether a text has that form, and
 * compares two tokens, with an empty one matching nothing.
 */
#include "game/net/RejoinToken.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace zorbel::net {

std::string newRejoinToken() {
    std::array<quint32, 4> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    std::string token;
    for (quint32 word : bits) {
        char digits[9];
        // Padding to eight digits keeps the length at 4 * 8 = 32 for small words too: 0x2a becomes
        // 0000002a.
        std::snprintf(digits, sizeof digits, "%08x", word);
        token += digits;
    }
    return token;
}

bool isRejoinToken(const std::string& text) {
    return text.size() == kRejoinTokenHexDigits && std::ranges::all_of(text, [](unsigned char c) {
               return std::isxdigit(c) && !std::isupper(c);
           });
}

bool sameRejoinToken(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace zorbel::net
