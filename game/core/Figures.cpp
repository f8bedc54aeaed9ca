#include "game/core/Figures.h"

namespace zorbel {

Occupant OccupantOf(const GameState& state, int field) {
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

bool HasFigureOn(const GameState& state, int player, int field) {
    return FigureOn(state, player, field) != 0;
}

int FigureOn(const GameState& state, int player, int field) {
    if (field == 0)
        return 0;
    for (int f = state.board.figureCount; f >= 1; --f) {
        if (state.players[player].figures[f] == field)
            return f;
    }
    return 0;
}

namespace {

int HighestHomeField(const GameState& state, int colour, bool taken) {
    const Board& board = state.board;
    for (int field = board.fieldCount; field >= 1; --field) {
        const BoardField& candidate = board.fields[field];
        if (candidate.kind == FieldKind::Home && candidate.colour == colour &&
            HasFigureOn(state, colour, field) == taken)
            return field;
    }
    return 0;
}

} // namespace

int TakenHomeField(const GameState& state, int colour) {
    return HighestHomeField(state, colour, true);
}

int FreeHomeField(const GameState& state, int colour) {
    return HighestHomeField(state, colour, false);
}

bool AllFiguresOn(const GameState& state, int player, FieldKind kind) {
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (!IsKind(state.board, state.players[player].figures[f], kind))
            return false;
    }
    return true;
}

bool AnyFigureOn(const GameState& state, int player, FieldKind kind) {
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (IsKind(state.board, state.players[player].figures[f], kind))
            return true;
    }
    return false;
}

bool AllAtHome(const GameState& state, int player) {
    return AllFiguresOn(state, player, FieldKind::Home);
}

bool AnyAtHome(const GameState& state, int player) {
    return AnyFigureOn(state, player, FieldKind::Home);
}

bool AllInGoal(const GameState& state, int player) {
    return AllFiguresOn(state, player, FieldKind::Goal);
}

bool EveryPlayerInGoal(const GameState& state) {
    for (int p = 1; p <= state.playerCount; ++p) {
        if (!AllInGoal(state, p))
            return false;
    }
    return true;
}

bool OnOwnStartField(const GameState& state, int player) {
    return HasFigureOn(state, player, StartFieldOf(state.board, player));
}

void PlaceFiguresAtHome(GameState& state) {
    const Board& board = state.board;
    std::array<int, kColourCount + 1> placed{};
    for (auto& slot : state.players)
        slot.figures.fill(0);
    for (int field = 1; field <= board.fieldCount; ++field) {
        const BoardField& home = board.fields[field];
        if (home.kind != FieldKind::Home)
            continue;
        const int figure = ++placed[home.colour];
        if (figure <= board.figureCount)
            state.players[home.colour].figures[figure] = field;
    }
}

} // namespace zorbel
