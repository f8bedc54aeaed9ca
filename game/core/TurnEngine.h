#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// The only way the phase changes.
void setPhase(GameState& state, TurnPhase phase);

// Run by the action timer every 10 ms: looks at the phase and runs its handler. Handlers that
// may block (waits, modal dialogs) run with the phase set to Idle, so nested ticks do nothing.
void actionTick(GameContext& ctx);

// The decision on a roll that the network acknowledgement of the roll starts (codes 74/75):
// sets the phase to Idle and decides what the roll allows.
void startRollDecision(GameContext& ctx);

} // namespace zorbel::core
