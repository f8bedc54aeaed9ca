/*
 * Reports the first misplaced figure of the seats in play as text, going by player and then by
 * figure.
 */
#include "game/core/StateCheck.h"

#include <array>

namespace zorbel::core {

std::string checkFigurePositions(const GameState& state) {
    const Board& board = state.board;
    std::array<bool, kMaxFields + 1> taken{};
    for (int p = 1; p <= state.playerCount; ++p) {
        for (int f = 1; f <= board.figureCount; ++f) {
            const int field = state.players[p].figures[f];
            const std::string figure =
                "figure " + std::to_string(f) + " of player " + std::to_string(p);
            // Has to come first, because the number is used as an index into both taken and the
            // board below.
            if (!board.isField(field))
                return figure + " stands on no field (" + std::to_string(field) + ")";
            if (taken[field])
                return figure + " shares field " + std::to_string(field);
            taken[field] = true;
            const BoardField& at = board[field];
            // Start and track fields are open to every colour, so only home and goal fields are
            // compared with the owner.
            const bool ownArea = at.kind == FieldKind::Home || at.kind == FieldKind::Goal;
            if (ownArea && at.colour != p)
                return figure + " stands in another colour's area, field " + std::to_string(field);
        }
    }
    return {};
}

} // namespace zorbel::core
