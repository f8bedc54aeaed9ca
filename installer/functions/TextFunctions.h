#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace installer::functions {

// Replaces the first occurrence of what and searches again from the start, until none is left.
// When with contains what that would never end: each occurrence is then replaced once, left to
// right. Growth beyond kMaxReplaceLength stops the replacing.
std::string replaceRepeatedly(std::string text, std::string_view what, std::string_view with);
inline constexpr size_t kMaxReplaceLength = 65536;

// "C:" for C:\a\b, "\\server\share" for \\server\share\a, else empty.
std::string extractFileDrive(std::string_view path);

// The script's generator: seed = seed * 134775813 + 1, result the upper half of seed * range.
int32_t nextRandom(uint32_t& seed, int32_t range);

std::string md5Hex(std::string_view bytes);

} // namespace installer::functions
