#pragma once

#include "game/core/GameState.h"

namespace zorbel {

// A game of two in which the given player has rolled a six and must bring a figure out.
inline void awaitEntryOfTwoPlayerGame(zorbel::core::GameState& state, int currentPlayer) {
    state.playerCount = 2;
    state.running = true;
    state.currentPlayer = currentPlayer;
    state.phase = core::TurnPhase::AwaitMove;
    state.clickMode = core::ClickMode::Enter;
    state.dice = 6;
}

} // namespace zorbel
