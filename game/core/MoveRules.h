#pragma once

#include "game/core/GameContext.h"

namespace zorbel::core {

// Where a figure click comes from: the main window (a user, or the computer acting like one)
// or a network replay of a move made on another copy.
enum class ClickSource { Window, Replay };

// Walks n steps from a field along the colour's successors. 0 when a step has no successor or
// reaches an occupied goal field; figures on the track never block.
int targetField(const GameState& state, int from, int steps, int colour);
// The current player's figure can move with the roll.
bool canMove(const GameState& state, int figure);
bool anyMove(const GameState& state);
// The highest-numbered figure whose roll would end on an opponent, or -1. Sets pustenVictim.
int capturingFigure(GameState& state);
bool allHomeOrGoal(const GameState& state);
// The current player's goal figures fill the innermost goal fields without gaps.
bool goalPacked(const GameState& state);
bool startFigureCanMove(const GameState& state);
// The three-rolls rule: may a roll that brings out no figure be repeated?
bool mayRepeatRoll(const GameState& state, const RuleSettings& rules);
// The click mode allows this figure of the current player to be clicked.
bool isClickable(const GameState& state, int figure);

// The single entry for figure clicks, at a point in board coordinates.
void boardClick(GameContext& ctx, ClickSource source, int x, int y);
// The current player's figure may be moved now: a move is awaited and the click mode allows it.
bool moveAllowed(const GameState& state, int player, int figure);
// A move announced by another copy ("23": player 2, figure 3), replayed as a click on that
// figure. A move that is not allowed now is dropped without a word: refusing it was the
// business of the copy where it was made.
bool replayMove(GameContext& ctx, int player, int figure);

// One animated step without capture, and the last step of a move with capture.
void stepFigure(GameContext& ctx, int player, int figure, int field);
void landFigure(GameContext& ctx, int player, int figure, int field);
// Sends home the figure that could have captured but did not.
void pustenCheck(GameContext& ctx);

} // namespace zorbel::core
