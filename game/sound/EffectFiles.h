#pragma once

#include <span>
#include <string_view>

namespace zorbel::sound {

// The files of sound effect `number` (1 to 10), relative to the program's folder; one of them
// is chosen at random. Empty for any other number.
std::span<const std::string_view> effectFiles(int number);

} // namespace zorbel::sound
