/*
 * Builds and reads the byte layout of the game's messages: a code byte, a four-byte little-endian
 * length and the content. The readers check the declared length against the bytes that really
 * arrived before they touch the content.
 */
#include "game/net/Messages.h"

#include "game/net/Frames.h"

#include <algorithm>
#include <charconv>

namespace zorbel::net {

namespace {

constexpr std::size_t kHeaderBytes = 5;

} // namespace

// Undoes textMessage. "abc" travels as 10 bytes with a declared length of 4; 4 fits into the 5
// bytes after the header, and the zero found at offset 3 ends the text.
std::optional<std::string> messageText(const std::vector<std::uint8_t>& message) {
    if (message.size() < kHeaderBytes + 1)
        return std::nullopt;
    const std::size_t declared = readLe(&message[1], 4);
    if (declared < 1 || declared > message.size() - kHeaderBytes)
        return std::nullopt;
    const auto begin = message.begin() + kHeaderBytes;
    const auto end = begin + static_cast<std::ptrdiff_t>(declared);
    const auto zero = std::find(begin, end, 0);
    if (zero == end)
        return std::nullopt;
    return std::string(begin, zero);
}

// The span points into the message, which must outlive it. A declared length of 0 gives an empty
// span, not a failure.
std::optional<std::span<const std::uint8_t>>
messagePicture(const std::vector<std::uint8_t>& message) {
    if (message.size() < kHeaderBytes + 1)
        return std::nullopt;
    const std::size_t declared = readLe(&message[1], 4);
    if (declared > message.size() - kHeaderBytes - 1)
        return std::nullopt;
    return std::span<const std::uint8_t>(message.data() + kHeaderBytes + 1, declared);
}

std::vector<std::uint8_t> codeMessage(int code) {
    std::vector<std::uint8_t> message(kHeaderBytes + 1, 0);
    message[0] = static_cast<std::uint8_t>(code);
    // Here the length field holds the size of the whole message, 6, so both readers above refuse a
    // bare code message.
    writeLe(&message[1], static_cast<std::uint32_t>(message.size()), 4);
    return message;
}

std::vector<std::uint8_t> textMessage(int code, const std::string& text) {
    // The two extra bytes stay zero; the declared length counts the first of them, which
    // messageText needs to find.
    std::vector<std::uint8_t> message(kHeaderBytes + text.size() + 2, 0);
    message[0] = static_cast<std::uint8_t>(code);
    writeLe(&message[1], static_cast<std::uint32_t>(text.size() + 1), 4);
    std::copy(text.begin(), text.end(), message.begin() + kHeaderBytes);
    return message;
}

std::vector<std::uint8_t> pictureMessage(int code, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> message(kHeaderBytes + 1 + data.size(), 0);
    message[0] = static_cast<std::uint8_t>(code);
    writeLe(&message[1], static_cast<std::uint32_t>(data.size()), 4);
    std::copy(data.begin(), data.end(), message.begin() + kHeaderBytes + 1);
    return message;
}

std::optional<int> parseNumber(std::string_view text, int low, int high) {
    // Nine digits reach at most 999999999, which fits an int, so from_chars cannot overflow.
    // Leading zeros are accepted: "007" is 7.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace zorbel::net
