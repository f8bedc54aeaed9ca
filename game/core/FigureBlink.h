#pragma once

#include "game/core/RuleSettings.h"

#include <cstdint>

namespace zorbel::core {

constexpr int kDefaultBlinkInterval = 400;

// How high a figure the player may choose bobs (hop percentage 1 or 2, 0 at rest) the given
// milliseconds after the choice was asked for: "FigurenBlinken" 1 bobs until the move, 2 for two
// intervals, 3 for four, 0 never; it changes every "BlinkIntervall".
inline int blinkHop(const RuleSettings& rules, std::int64_t elapsed) {
    const int interval = rules.blinkInterval > 0 ? rules.blinkInterval : kDefaultBlinkInterval;
    if (elapsed < 0)
        elapsed = 0;
    const int mode = rules.blinkMode;
    const bool on =
        mode == 1 || (mode == 2 && 2 * interval > elapsed) || (mode == 3 && 4 * interval > elapsed);
    if (!on)
        return 0;
    return elapsed % (2 * interval) <= interval ? 1 : 2;
}

} // namespace zorbel::core
