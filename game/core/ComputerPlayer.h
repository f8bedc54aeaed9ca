#pragma once

#include "game/core/GameState.h"
#include "game/core/RuleSettings.h"

namespace zorbel::core {

// The computer's figure for the current player and roll, or -1 when none can move. Prefers
// the only possible move, a capture, entering the goal, moving up inside the goal, and then
// the highest-numbered movable figure.
int computerChoice(const GameState& state);

// The figure the current computer seat moves: computerChoice, or the strong player's choice for
// a seat set to play strong.
int computerFigure(const GameState& state, const RuleSettings& rules);

// The field the computer clicks for the awaited click: the own start field to clear it, the
// highest occupied home field to bring a figure out, else the chosen figure's field; 0 when
// no click is awaited or no figure can move.
int computerClickField(const GameState& state, const RuleSettings& rules);

} // namespace zorbel::core
