#pragma once

#include "game/core/GameState.h"
#include "game/core/RuleSettings.h"

namespace zorbel::core {

// The strong computer player's figure for the current player's ordinary move with `dice`, or -1
// when none can move. It chooses among the figures canMove allows, by the value of the position
// after the move and after every answer the dice allow the opponents (they are expected to play
// like the standard computer player). Uses no random numbers: the same position always gives the
// same figure.
int strongChoice(const GameState& state, const RuleSettings& rules);

} // namespace zorbel::core
