#pragma once

#include "core/GameContext.h"

namespace zorbel {

// Starts a game with the seats 1..playerCount already filled in and `variant` chosen: resets
// places, points and capture counts, builds the board, puts every figure at home, makes seat 1
// current and (except on a network leader, which waits for its seats) offers the first roll.
void StartGame(GameContext& ctx);

// Shuffles the seats in play (whole records) when there are two or more.
void ShuffleSeats(GameState& state, GameRandom& random);

} // namespace zorbel
