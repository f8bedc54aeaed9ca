#include "game/core/Random.h"

namespace zorbel::core {

GameRandom::GameRandom(std::uint64_t seed)
    : engine_(seed) {}

int GameRandom::below(int n) {
    if (n < 1)
        return 0;
    // Multiply-and-shift with rejection (Lemire): every value equally likely, without a
    // division in the common case.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    unsigned __int128 product = static_cast<unsigned __int128>(engine_()) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<unsigned __int128>(engine_()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<int>(product >> 64);
}

} // namespace zorbel::core
