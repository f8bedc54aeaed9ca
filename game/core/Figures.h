#pragma once

#include "game/core/GameState.h"

namespace zorbel::core {

struct Occupant {
    int player = 0;
    int figure = 0;
};

// Who stands on a field among the seats in play; {0, 0} if nobody.
Occupant occupantOf(const GameState& state, int field);
bool hasFigureOn(const GameState& state, int player, int field);
// The highest-numbered figure of the player on the field, 0 if none.
int figureOn(const GameState& state, int player, int field);

// Highest-numbered home field of the colour that holds / does not hold one of its figures.
int takenHomeField(const GameState& state, int colour);
int freeHomeField(const GameState& state, int colour);

bool allFiguresOn(const GameState& state, int player, FieldKind kind);
bool anyFigureOn(const GameState& state, int player, FieldKind kind);
bool allAtHome(const GameState& state, int player);
bool anyAtHome(const GameState& state, int player);
bool allInGoal(const GameState& state, int player);
bool everyPlayerInGoal(const GameState& state);
// A figure of the player stands on the start field of the player's own colour.
bool onOwnStartField(const GameState& state, int player);

// Figure k of every colour goes to the k-th home field of that colour (all four seats).
void placeFiguresAtHome(GameState& state);

} // namespace zorbel::core
