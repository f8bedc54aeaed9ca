#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorbel::net {

// The three message kinds of the game protocol (byte 0 is always the code):
// code (6 bytes), text (length + 1 at bytes 1-4, the text, two zero bytes) and picture
// (data length at bytes 1-4, a zero byte, the JPEG data).

// The text of a text message; nothing when the declared length does not fit the message or
// the text has no terminating zero inside it.
std::optional<std::string> messageText(const std::vector<std::uint8_t>& message);

// The picture data of a picture message; nothing when the declared length does not fit.
std::optional<std::span<const std::uint8_t>>
messagePicture(const std::vector<std::uint8_t>& message);

std::vector<std::uint8_t> codeMessage(int code);
std::vector<std::uint8_t> textMessage(int code, const std::string& text);
std::vector<std::uint8_t> pictureMessage(int code, const std::vector<std::uint8_t>& data);

// A decimal number of 1 to 9 digits without sign or spaces, within [low, high].
std::optional<int> parseNumber(std::string_view text, int low, int high);

} // namespace zorbel::net
