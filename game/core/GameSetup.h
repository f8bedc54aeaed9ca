#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// Starts a game with the seats 1..playerCount already filled in and `variant` chosen: resets
// places, points and capture counts, builds the board, puts every figure at home, makes seat 1
// current and (except on a network leader, which waits for its seats) offers the first roll.
void startGame(GameContext& ctx);

// Where a game set up from a saved position goes on: at the start of the current player's turn,
// or with the current player's placing when the position was saved between the move that brought
// that player's last figure into the goal and the placing.
TurnPhase resumingPhase(const GameState& state);

// Shuffles the seats in play (whole records) when there are two or more.
void shuffleSeats(GameState& state, GameRandom& random);

} // namespace zorbel::core
