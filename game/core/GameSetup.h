#pragma once

#include "game/core/GameState.h"
#include "game/core/Random.h"

namespace zorbel::core {

// Where a game set up from a saved position goes on: at the start of the current player's turn,
// or with the current player's placing when the position was saved between the move that brought
// that player's last figure into the goal and the placing.
TurnPhase resumingPhase(const GameState& state);

// Seats standard computer players "Computer 1" to "Computer <players>" for a game of the variant.
void seatComputers(GameState& state, Variant variant, int players);

// Shuffles the seats in play (whole records) when there are two or more.
void shuffleSeats(GameState& state, GameRandom& random);

} // namespace zorbel::core
