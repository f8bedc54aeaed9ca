#pragma once

#include <cstdint>
#include <random>

namespace zorbel::core {

// The game's one pseudo-random generator: dice, seat shuffle and the choice among sound
// variants. The same seed gives the same sequence on every platform.
class GameRandom {
public:
    explicit GameRandom(std::uint64_t seed);
    int below(int n); // uniform 0..n-1; 0 when n < 1

private:
    std::mt19937_64 engine_;
};

} // namespace zorbel::core
