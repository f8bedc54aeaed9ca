#pragma once

#include "core/GameState.h"

namespace zorbel {

// The computer's figure for the current player and roll, or -1 when none can move. Prefers
// the only possible move, a capture, entering the goal, moving up inside the goal, and then
// the highest-numbered movable figure.
int ComputerChoice(GameState& state);

} // namespace zorbel
