/*
 * Answers where the figures stand and sets them up at home. Positions live only in each player's
 * figures array, as field numbers with 0 for a figure that is not placed, so every question is a
 * search through those arrays. The board supplies the kind and colour of a field, and a player's
 * number is also the colour. The board must therefore be built before placeFiguresAtHome runs.
 */
#include "game/core/Figures.h"

namespace zorbel::core {

Occupant occupantOf(const GameState& state, int field) {
    // The last match in seat and figure order wins, so search backwards.
    if (field == 0)
        return {};
    for (int p = state.playerCount; p >= 1; --p) {
        for (int f = state.board.figureCount; f >= 1; --f) {
            if (state.players[p].figures[f] == field)
                return {p, f};
        }
    }
    return {};
}

bool hasFigureOn(const GameState& state, int player, int field) {
    return figureOn(state, player, field) != 0;
}

// Returns the figure's number, 0 if none is there. Only figures up to figureCount are searched, so
// spare entries in smaller variants are ignored.
int figureOn(const GameState& state, int player, int field) {
    if (field == 0)
        return 0;
    for (int f = state.board.figureCount; f >= 1; --f) {
        if (state.players[player].figures[f] == field)
            return f;
    }
    return 0;
}

namespace {

// Finds the highest home field of the colour that is occupied or free, as taken demands, or 0.
// With Classic colour 2 on fields 5 and 6 of its home 5..8, the taken one is 6 and the free one 8.
int highestHomeField(const GameState& state, int colour, bool taken) {
    const Board& board = state.board;
    for (int field = board.fieldCount; field >= 1; --field) {
        const BoardField& candidate = board.fields[field];
        if (candidate.kind == FieldKind::Home && candidate.colour == colour &&
            hasFigureOn(state, colour, field) == taken)
            return field;
    }
    return 0;
}

} // namespace

int takenHomeField(const GameState& state, int colour) {
    return highestHomeField(state, colour, true);
}

int freeHomeField(const GameState& state, int colour) {
    return highestHomeField(state, colour, false);
}

// An unplaced figure on field 0 has no kind and makes this false.
bool allFiguresOn(const GameState& state, int player, FieldKind kind) {
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (!isKind(state.board, state.players[player].figures[f], kind))
            return false;
    }
    return true;
}

bool anyFigureOn(const GameState& state, int player, FieldKind kind) {
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (isKind(state.board, state.players[player].figures[f], kind))
            return true;
    }
    return false;
}

bool allAtHome(const GameState& state, int player) {
    return allFiguresOn(state, player, FieldKind::Home);
}

bool anyAtHome(const GameState& state, int player) {
    return anyFigureOn(state, player, FieldKind::Home);
}

bool allInGoal(const GameState& state, int player) {
    return allFiguresOn(state, player, FieldKind::Goal);
}

// Only seats up to playerCount are asked, so with no players the answer is true.
bool everyPlayerInGoal(const GameState& state) {
    for (int p = 1; p <= state.playerCount; ++p) {
        if (!allInGoal(state, p))
            return false;
    }
    return true;
}

bool onOwnStartField(const GameState& state, int player) {
    return hasFigureOn(state, player, startFieldOf(state.board, player));
}

void placeFiguresAtHome(GameState& state) {
    const Board& board = state.board;
    std::array<int, kColourCount + 1> placed{};
    // Clears every slot, so nothing remains from a game with more figures.
    for (auto& slot : state.players)
        slot.figures.fill(0);
    for (int field = 1; field <= board.fieldCount; ++field) {
        const BoardField& home = board.fields[field];
        if (home.kind != FieldKind::Home)
            continue;
        // Counts home fields per colour in rising order: Classic colour 2 gets figures 1..4 on
        // fields 5..8. All four colours are filled, whatever playerCount says.
        const int figure = ++placed[home.colour];
        if (figure <= board.figureCount)
            state.players[home.colour].figures[figure] = field;
    }
}

} // namespace zorbel::core
