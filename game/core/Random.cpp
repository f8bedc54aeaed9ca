#include "core/Random.h"

#include <limits>

namespace zorbel {

GameRandom::GameRandom(std::uint64_t seed)
    : engine_(seed) {}

int GameRandom::Below(int n) {
    if (n < 1)
        return 0;
    // Rejection keeps every value equally likely; the bias zone is at most n - 1 draws wide.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t draw = engine_();
    while (draw >= limit)
        draw = engine_();
    return static_cast<int>(draw % range);
}

} // namespace zorbel
