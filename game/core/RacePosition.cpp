/*
 * Converts a game state into per-colour run distances and plays out moves on them for the
 * look-ahead. The constructor translates board fields once; after that the queries judge a roll
 * from two tables, progress by figure and occupant by track square. The two must agree, so the
 * moving methods change them only through place. A caller first asks target, canMove or
 * mayRepeatRoll, then calls move, enter or clearStart, which don't check again that the move is
 * legal. Each of these sends a victim home before placing the moving figure.
 */
#include "game/core/RacePosition.h"

#include <algorithm>

namespace zorbel::core {

RacePosition::RacePosition(const GameState& state) {
    const Board& board = state.board;
    const VariantCounts counts = countsOf(board.variant);
    // Home fields of all colours are numbered before the track, so subtracting this turns a track
    // field into a square counted from 0.
    const int firstTrack = kColourCount * counts.homePerColour + 1;
    players_ = static_cast<std::int8_t>(state.playerCount);
    figures_ = static_cast<std::int8_t>(board.figureCount);
    track_ = static_cast<std::int8_t>(counts.trackFields);
    goal_ = static_cast<std::int8_t>(counts.goalPerColour);
    for (int p = 1; p <= players_; ++p) {
        startSquares_[p] = static_cast<std::int8_t>(startFieldOf(board, p) - firstTrack);
        finished_[p] = state.players[p].place != 0;
        for (int f = 1; f <= figures_; ++f) {
            const int field = state.players[p].figures[f];
            switch (board[field].kind) {
            case FieldKind::Home:
                // With 4 home fields per colour, field 6 of player 2 is slot 6 - 4 = 2, stored as
                // -2.
                progress_[p][f] =
                    static_cast<std::int8_t>(-(field - (p - 1) * counts.homePerColour));
                break;
            case FieldKind::Start:
            case FieldKind::Track: {
                const int square = field - firstTrack;
                // Adding the track length keeps the remainder from going negative: on 40 squares
                // with the start at 10, square 5 gives (5 - 10 + 40) % 40 + 1 = 36.
                place(p, f, (square - startSquares_[p] + track_) % track_ + 1);
                break;
            }
            case FieldKind::Goal: {
                int depth = 1;
                // Goal depth is counted along the colour's own successors, so it doesn't depend on
                // how the goal fields are numbered.
                for (int at = firstGoalOf(board, p); at != 0 && at != field; at = board[at].next[p])
                    ++depth;
                progress_[p][f] = static_cast<std::int8_t>(track_ + depth);
                break;
            }
            }
        }
    }
}

bool RacePosition::anyAtHome(int player) const {
    for (int f = 1; f <= figures_; ++f) {
        if (progress_[player][f] < 0)
            return true;
    }
    return false;
}

bool RacePosition::allInGoal(int player) const {
    for (int f = 1; f <= figures_; ++f) {
        if (progress_[player][f] <= track_)
            return false;
    }
    return true;
}

bool RacePosition::onOwnStart(int player) const {
    return ownerOnSquare(startSquares_[player]) == player;
}

int RacePosition::target(int player, int figure, int dice) const {
    const int from = progress_[player][figure];
    const int to = from + dice;
    if (from < 0 || to > track_ + goal_)
        return 0;
    // An opponent on the last square doesn't block, as it will be captured; only an own figure
    // does.
    if (to <= track_)
        return ownerOnSquare(squareOf(player, to)) == player ? 0 : to;
    // In the goal no figure may be passed or landed on.
    for (int f = 1; f <= figures_; ++f) {
        // Own figures still on the track may be passed even when the walk ends in the goal. With a
        // track of 40, a roll of 3 from 39 to 42 is blocked by a figure on 41 but not by one on
        // 40.
        const int other = progress_[player][f];
        if (other > from && other <= to && other > track_)
            return 0;
    }
    return to;
}

bool RacePosition::anyMove(int player, int dice) const {
    for (int f = 1; f <= figures_; ++f) {
        if (canMove(player, f, dice))
            return true;
    }
    return false;
}

int RacePosition::capturingFigure(int player, int dice) const {
    int capturing = 0;
    for (int f = 1; f <= figures_; ++f) {
        const int to = progress_[player][f] + dice;
        // Captures happen only on the track, so walks that end in the goal are left out.
        if (progress_[player][f] < 0 || to > track_)
            continue;
        const int owner = ownerOnSquare(squareOf(player, to));
        if (owner != 0 && owner != player)
            capturing = f;
    }
    return capturing;
}

bool RacePosition::mayRepeatRoll(int player, int dice, const RuleSettings& rules) const {
    const auto& figures = progress_[player];
    // Without the three-rolls rule a repeat needs every figure at home; even one in the goal
    // prevents it.
    if (!rules.threeRolls) {
        for (int f = 1; f <= figures_; ++f) {
            if (figures[f] > 0)
                return false;
        }
        return true;
    }
    if (anyMove(player, dice))
        return false;
    int count = 0;
    int lowest = track_ + goal_;
    int highest = 0;
    for (int f = 1; f <= figures_; ++f) {
        if (figures[f] > 0 && figures[f] <= track_)
            return false;
        if (figures[f] > track_) {
            ++count;
            lowest = std::min<int>(lowest, figures[f]);
            highest = std::max<int>(highest, figures[f]);
        }
    }
    // Strict play wants the goal figures packed against the innermost field. With 40 track and 4
    // goal fields, 43 and 44 pass (44 - 43 = 2 - 1), while 42 and 44 leave a gap and fail.
    return !rules.strict || count == 0 ||
           (highest == track_ + goal_ && highest - lowest == count - 1);
}

int RacePosition::standardChoice(int player, int dice) const {
    int movable = 0;
    int highest = 0;
    int entersGoal = 0;
    int insideGoal = 0;
    for (int f = 1; f <= figures_; ++f) {
        const int to = target(player, f, dice);
        if (to == 0)
            continue;
        ++movable;
        highest = f;
        if (progress_[player][f] > track_)
            insideGoal = f;
        else if (to > track_)
            entersGoal = f;
    }
    if (movable < 2)
        return highest;
    // Capturing comes before entering the goal, and that before moving up inside it; ties go to
    // the highest figure number.
    if (const int capturing = capturingFigure(player, dice))
        return capturing;
    return entersGoal ? entersGoal : insideGoal ? insideGoal : highest;
}

void RacePosition::move(int player, int figure, int dice, const RuleSettings& rules) {
    // Must be worked out before anything moves, since afterwards the roll would be added to the
    // mover's new progress.
    const int missed = rules.pusten ? capturingFigure(player, dice) : 0;
    const int to = target(player, figure, dice);
    bool captured = false;
    if (to <= track_) {
        const int victim = squares_[squareOf(player, to)];
        if (victim != 0) {
            // Player 2's figure 3 is stored as 2 * 8 + 3 = 19, which splits back into 19 >> 3 = 2
            // and 19 & 7 = 3.
            sendHome(victim >> 3, victim & 7);
            captured = true;
        }
    }
    place(player, figure, to);
    if (missed != 0 && !captured)
        sendHome(player, missed);
    markFinisher(player);
}

void RacePosition::enter(int player) {
    int figure = 0;
    for (int f = 1; f <= figures_; ++f) {
        // The lowest progress is the highest home slot. At least one figure must be at home, or
        // figure 0 would be placed.
        if (progress_[player][f] < 0 &&
            (figure == 0 || progress_[player][f] < progress_[player][figure]))
            figure = f;
    }
    const int victim = squares_[startSquares_[player]];
    if (victim != 0)
        sendHome(victim >> 3, victim & 7);
    place(player, figure, 1);
}

void RacePosition::clearStart(int player, int dice) {
    const int figure = squares_[startSquares_[player]] & 7;
    // The start square must hold an own figure that can move with this roll. The Pusten rule isn't
    // applied here.
    const int to = target(player, figure, dice);
    const int victim = squares_[squareOf(player, to)];
    if (victim != 0)
        sendHome(victim >> 3, victim & 7);
    place(player, figure, to);
}

void RacePosition::place(int player, int figure, int progress) {
    // The old square is emptied whoever is recorded there, so a victim sent home after the mover
    // had landed would erase the mover.
    const int from = progress_[player][figure];
    if (from >= 1 && from <= track_)
        squares_[squareOf(player, from)] = 0;
    progress_[player][figure] = static_cast<std::int8_t>(progress);
    if (progress >= 1 && progress <= track_)
        squares_[squareOf(player, progress)] = static_cast<std::uint8_t>(player << 3 | figure);
}

void RacePosition::sendHome(int player, int figure) {
    // The highest-numbered free home field, as freeHomeField gives it.
    unsigned taken = 0;
    for (int f = 1; f <= figures_; ++f) {
        if (progress_[player][f] < 0)
            taken |= 1u << -progress_[player][f];
    }
    // The figure being sent is still out, so at most figures_ - 1 slots are taken and one is free.
    // With slots 4 and 3 taken it gets 2.
    int slot = figures_;
    while (slot > 1 && (taken & 1u << slot) != 0)
        --slot;
    place(player, figure, -slot);
}

void RacePosition::markFinisher(int player) {
    if (allInGoal(player))
        finished_[player] = true;
}

} // namespace zorbel::core
