/*
 * Both directions start a new key stream from the same state, so each offset meets the same key
 * byte again.
 */
#include "game/store/Scrambling.h"

#include <cstddef>

namespace zorbel::store {

namespace {

class KeyStream {
public:
    std::uint8_t next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(state_ >> 16);
    }

private:
    std::uint32_t state_ = 0x4b52'4158u;
};

} // namespace

void scrambleBytes(std::span<std::uint8_t> bytes) {
    KeyStream keys;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((bytes[i] ^ keys.next()) + i);
}

void unscrambleBytes(std::span<std::uint8_t> bytes) {
    KeyStream keys;
    // Undoes the steps in reverse: the offset comes off first, modulo 256, and then the xor.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[i] - i) ^ keys.next());
}

} // namespace zorbel::store
