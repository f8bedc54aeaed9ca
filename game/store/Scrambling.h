#pragma once

#include <cstdint>
#include <span>

namespace zorbel::store {

// Position-dependent, reversible byte scrambling of the saved-game and high score images. Every
// byte is mixed with a key stream and its own offset, so equal bytes look different in the file.
void scrambleBytes(std::span<std::uint8_t> bytes);
void unscrambleBytes(std::span<std::uint8_t> bytes);

} // namespace zorbel::store
