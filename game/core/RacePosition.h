#pragma once

#include "game/core/GameState.h"
#include "game/core/RuleSettings.h"

#include <array>
#include <cstdint>

namespace zorbel::core {

// The figures of a game as distances along each colour's own run, small enough to copy at every
// node of a look-ahead. The rules here are those of the move rules and the turn engine, on this
// compact form; only the strong computer player uses it, to look at what rolls may bring.
//
// A figure's progress: -1 .. -n for the n-th home field of its colour (the slot tells which
// figure comes out next and where a captured one goes), 1 for the colour's start field,
// up to `track` for the field before it, and track + 1 .. track + goal for the goal fields from
// the outermost inwards.
class RacePosition {
public:
    static constexpr int kMaxTrack = 56;

    explicit RacePosition(const GameState& state);

    int players() const { return players_; }
    int figures() const { return figures_; }
    int track() const { return track_; }
    int goal() const { return goal_; }
    int progress(int player, int figure) const { return progress_[player][figure]; }
    bool finished(int player) const { return finished_[player]; }
    // The seat whose figure stands on a track square (0 .. track - 1), 0 if none.
    int ownerOnSquare(int square) const { return squares_[square] >> 3; }
    int figureOnSquare(int square) const { return squares_[square] & 7; }
    // The track square of a colour's figure with the given progress 1 .. track.
    int squareOf(int player, int progress) const {
        const int square = startSquares_[player] + progress - 1;
        return square >= track_ ? square - track_ : square;
    }
    int startSquare(int player) const { return startSquares_[player]; }

    bool anyAtHome(int player) const;
    bool allInGoal(int player) const;
    bool onOwnStart(int player) const;
    // The progress the figure reaches with the roll, or 0 when it cannot move (at home, the walk
    // runs past the innermost goal field or over a taken one, or an own figure stands there).
    int target(int player, int figure, int dice) const;
    bool canMove(int player, int figure, int dice) const {
        return target(player, figure, dice) > 0;
    }
    bool anyMove(int player, int dice) const;
    // The highest-numbered figure whose roll ends on an opponent, or 0.
    int capturingFigure(int player, int dice) const;
    bool mayRepeatRoll(int player, int dice, const RuleSettings& rules) const;
    // The figure the standard computer player moves.
    int standardChoice(int player, int dice) const;

    // An ordinary move: walks the figure, captures on the last field, and with the "Pusten" rule
    // sends home the figure that could have captured when the move did not. Marks a finisher.
    void move(int player, int figure, int dice, const RuleSettings& rules);
    // The figure on the highest taken home field comes out onto the start field.
    void enter(int player);
    // The start figure clearing the start field.
    void clearStart(int player, int dice);

private:
    void place(int player, int figure, int progress);
    void sendHome(int player, int figure);
    void markFinisher(int player);

    std::int8_t players_ = 0;
    std::int8_t figures_ = 0;
    std::int8_t track_ = 0;
    std::int8_t goal_ = 0;
    std::array<std::int8_t, kMaxPlayers + 1> startSquares_{};
    std::array<bool, kMaxPlayers + 1> finished_{};
    std::array<std::array<std::int8_t, kMaxFigures + 1>, kMaxPlayers + 1> progress_{};
    // Owner * 8 + figure per track square, 0 when empty.
    std::array<std::uint8_t, kMaxTrack> squares_{};
};

} // namespace zorbel::core
