#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// The only way the phase changes.
void setPhase(GameState& state, TurnPhase phase);

// The seats in play and the current seat lie within the seat table. A state that came from
// outside with other values is left alone by the engine.
inline bool seatsInRange(const GameState& state) {
    return state.playerCount >= 1 && state.playerCount <= kMaxPlayers && state.currentPlayer >= 1 &&
           state.currentPlayer <= state.playerCount;
}

// An action tick has work to do: a phase other than Idle, with the seats in range.
inline bool tickHasWork(const GameState& state) {
    return state.phase != TurnPhase::Idle && seatsInRange(state);
}

// One action tick's phase checks in their fixed order, each reading the phase anew; handlers
// run with the phase set to Idle when they change it themselves. The handlers that finish at
// once run here; from the first that may stop to let something be shown, the rest of the
// tick is the step returned (empty when there is none).
Step runPhaseChecks(GameContext& ctx);

// Shows the turn as it stands, for a game that goes on here from another copy's state: the
// seats, whose turn it is, and what the seat in turn is asked (its roll or its figure); the
// point the turn waits at is reached here as well.
void showTurnSituation(GameContext& ctx);

// What the roll allows, once every copy has shown it (a network game decides it on the copies'
// acknowledgement, not on the next tick).
void startRollDecision(GameContext& ctx);

} // namespace zorbel::core
