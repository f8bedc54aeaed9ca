#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// How long a roll stays in view after the die stopped.
constexpr int kDiceAnimationMilliseconds = 400;

// A roll of the seat in turn on this copy: the die rolls, every copy is told, and what the roll
// allows is decided on the next tick (or, in a network game, once every copy has shown it).
Step rollHere(GameContext& ctx);
// A roll made on another copy, 1..6, shown here the same way.
Step showReceivedRoll(GameContext& ctx, int value);
// In a network game, once every copy has shown the roll: decides what it allows. The other
// copies' acknowledgements may come while this copy's die still rolls, so both the roll and
// each acknowledgement ask.
void decideIfRollShownEverywhere(GameContext& ctx);

} // namespace zorbel::core
