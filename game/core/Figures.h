#pragma once

#include "game/core/GameState.h"

namespace zorbel {

struct Occupant {
    int player = 0;
    int figure = 0;
};

// Who stands on a field among the seats in play; {0, 0} if nobody.
Occupant OccupantOf(const GameState& state, int field);
bool HasFigureOn(const GameState& state, int player, int field);
// The highest-numbered figure of the player on the field, 0 if none.
int FigureOn(const GameState& state, int player, int field);

// Highest-numbered home field of the colour that holds / does not hold one of its figures.
int TakenHomeField(const GameState& state, int colour);
int FreeHomeField(const GameState& state, int colour);

bool AllFiguresOn(const GameState& state, int player, FieldKind kind);
bool AnyFigureOn(const GameState& state, int player, FieldKind kind);
bool AllAtHome(const GameState& state, int player);
bool AnyAtHome(const GameState& state, int player);
bool AllInGoal(const GameState& state, int player);
bool EveryPlayerInGoal(const GameState& state);
// A figure of the player stands on the start field of the player's own colour.
bool OnOwnStartField(const GameState& state, int player);

// Figure k of every colour goes to the k-th home field of that colour (all four seats).
void PlaceFiguresAtHome(GameState& state);

} // namespace zorbel
