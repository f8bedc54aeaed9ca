/*
 * Picks the computer's figure and turns it into the field to click. The awaited click decides
 * first: clearing the start or entering needs no choice, and only a move asks the standard or
 * strong player for a figure.
 */
#include "game/core/ComputerPlayer.h"

#include "game/core/Figures.h"
#include "game/core/MoveRules.h"
#include "game/core/StrongPlayer.h"

#include <array>

namespace zorbel::core {

int computerChoice(const GameState& state) {
    const int player = state.currentPlayer;
    const Board& board = state.board;
    std::array<bool, kMaxFigures + 1> movable{};
    int movableCount = 0;
    int highest = -1;
    for (int f = 1; f <= board.figureCount; ++f) {
        movable[f] = canMove(state, f);
        if (movable[f]) {
            ++movableCount;
            highest = f;
        }
    }
    // With one movable figure, highest is that figure; with none it is still -1.
    if (movableCount < 2)
        return highest;

    const int capturing = capturingMove(state).figure;
    if (capturing != -1)
        return capturing;

    int entersGoal = -1;
    int insideGoal = -1;
    for (int f = 1; f <= board.figureCount; ++f) {
        if (!movable[f])
            continue;
        const int field = state.players[player].figures[f];
        if (board[field].kind == FieldKind::Goal) {
            // Later figures overwrite earlier ones, so the highest-numbered wins within each
            // group.
            insideGoal = f;
        } else if (board[targetField(state, field, state.dice, player)].kind == FieldKind::Goal) {
            entersGoal = f;
        }
    }
    // Entering beats moving up inside: if figure 2 can enter and figure 4 is already in the goal,
    // 2 is chosen.
    if (entersGoal != -1)
        return entersGoal;
    return insideGoal != -1 ? insideGoal : highest;
}

int computerFigure(const GameState& state, const RuleSettings& rules) {
    if (state.current().strength == ComputerStrength::Strong)
        return strongChoice(state, rules);
    return computerChoice(state);
}

int computerClickField(const GameState& state, const RuleSettings& rules) {
    const int player = state.currentPlayer;
    switch (state.clickMode) {
    case ClickMode::ClearStart:
        return startFieldOf(state.board, player);
    case ClickMode::Enter:
        return takenHomeField(state, player);
    case ClickMode::Move: {
        const int figure = computerFigure(state, rules);
        // Turns the -1 for no movable figure into field 0.
        return figure > 0 ? state.players[player].figures[figure] : 0;
    }
    default:
        return 0;
    }
}

} // namespace zorbel::core
