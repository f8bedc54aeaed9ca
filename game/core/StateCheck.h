#pragma once

#include "game/core/GameState.h"

#include <string>

namespace zorbel::core {

// Checks where the figures of the seats in play stand: every figure on a field of the board,
// no two on one field, home and goal fields only of the figure's own colour. Returns an empty
// string when all holds, else a description of the first violation.
std::string checkFigurePositions(const GameState& state);

} // namespace zorbel::core
