#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// The point at which the turn engine clicks the die for a computer seat.
constexpr int kComputerDiceX = 500;
constexpr int kComputerDiceY = 500;
constexpr int kDiceAnimationMilliseconds = 400;

// A click on the die, the roll key (at 0, 0) or the computer's click at (500, 500).
void diceClick(GameContext& ctx, int x, int y);
// Draws a roll (value 0) or shows the given one with the die animation, announces it to the
// other copies if asked, acknowledges it and returns the value shown (0 when no game runs).
int rollDice(GameContext& ctx, int value, bool announce);
// A roll made on another copy. Values outside 1..6 are dropped.
bool receiveRoll(GameContext& ctx, int value);
// On the leader, once every seat has shown the roll: tells the others (75) and decides the roll.
// The other copies' 74 may arrive while the leader's own die still rolls, so both the roll and
// each 74 ask.
void confirmRollIfAllShown(GameContext& ctx);

} // namespace zorbel::core
