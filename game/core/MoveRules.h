#pragma once

#include "game/core/GameContext.h"

#include <vector>

namespace zorbel::core {

// Walks n steps from a field along the colour's successors. 0 when a step has no successor or
// reaches an occupied goal field; figures on the track never block.
int targetField(const GameState& state, int from, int steps, int colour);
// The current player's figure can move with the roll.
bool canMove(const GameState& state, int figure);
bool anyMove(const GameState& state);
// The highest-numbered figure whose roll would end on an opponent (-1 if none), and the owner of
// the figure it would capture.
struct CapturingMove {
    int figure = -1;
    int victim = 0;
};
CapturingMove capturingMove(const GameState& state);
// capturingMove's figure; sets pustenVictim when there is one.
int capturingFigure(GameState& state);
bool allHomeOrGoal(const GameState& state);
// The current player's goal figures fill the innermost goal fields without gaps.
bool goalPacked(const GameState& state);
bool startFigureCanMove(const GameState& state);
// The three-rolls rule: may a roll that brings out no figure be repeated?
bool mayRepeatRoll(const GameState& state, const RuleSettings& rules);
// The click mode allows this figure of the current player to be clicked.
bool isClickable(const GameState& state, int figure);
// The current player's figures on the board that the click mode allows, in figure order.
std::vector<int> choosableFigures(const GameState& state);

// A click at a board point by the player of this copy whose turn it is (a person, or the
// computer acting like one): judged by the rules, and explained to the player when refused.
Step boardClick(GameContext& ctx, int x, int y);
// The current player's figure may be moved now: a move is awaited and the click mode allows it.
bool moveAllowed(const GameState& state, int player, int figure);
// The move of a figure the rules allow; `here` when it was chosen on this copy.
Step makeMove(GameContext& ctx, int player, int figure, bool here);

// One animated step without capture, and the last step of a move with capture.
Step stepFigure(GameContext& ctx, int player, int figure, int field);
Step landFigure(GameContext& ctx, int player, int figure, int field);
// The figure that could have captured did not: it goes home (the Pusten rule).
bool pustenDue(const GameState& state);
// Sends home the figure that could have captured but did not.
Step pustenCheck(GameContext& ctx);

} // namespace zorbel::core
