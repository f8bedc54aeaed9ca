#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// The after-move phase: the Pusten penalty, a finishing player's place and points, and the
// end of the game once every player in play has finished.
Step handleAfterMove(GameContext& ctx);

} // namespace zorbel::core
