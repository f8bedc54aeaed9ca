#include "game/core/StrongPlayer.h"

#include "game/core/MoveRules.h"
#include "game/core/RacePosition.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>

namespace zorbel::core {

namespace {

// How the strong computer player values a position, tuned by self-play against the standard
// player. A figure's race value is the fields it has run, with a share growing with their square
// (the leading figure is worth most), plus a step for leaving home and one for the goal.
struct StrongWeights {
    double outOnTrack;   // a figure that has left home, before its first step
    double goalReached;  // a figure in the goal, before it moves up
    double advance;      // weight of the squared way run, per track length
    double looseInGoal;  // a goal figure with a free goal field further in: no three rolls
    double finished;     // all figures in the goal
    double opponentMean; // share of the opponents' average race value
    double opponentBest; // share of the best opponent's race value
    double danger;       // expected loss of own figures that opponents can hit next round
    double threat;       // expected gain from opponent figures that own figures can hit
    int rounds;          // rounds of turns looked at after the move
};

// Two seats: every turn of the one opponent counts, and there is time to look two rounds ahead.
constexpr StrongWeights kHeadsUpWeights{.outOnTrack = 14,
                                        .goalReached = 20,
                                        .advance = 2,
                                        .looseInGoal = 10,
                                        .finished = 30,
                                        .opponentMean = 0.5,
                                        .opponentBest = 0.5,
                                        .danger = 0.6,
                                        .threat = 1.2,
                                        .rounds = 2};
// Three or four seats: the same race values. Looking at every answer of all the opponents
// already weighs the threats; guessing at those of the round after made it weaker in self-play.
constexpr StrongWeights kGroupWeights = [] {
    StrongWeights weights = kHeadsUpWeights;
    weights.danger = 0;
    weights.threat = 0;
    weights.rounds = 1;
    return weights;
}();

// Extra rolls after a six that the look-ahead follows within one turn; a longer run of sixes is
// rare enough to end the turn there.
constexpr int kFollowedSixes = 1;
constexpr int kRollsPerTurn = 3;

// Expectation over the rolls of the turns that follow the strong player's move, of the value of
// the position at the end. The opponents are expected to answer like the standard computer
// player; in a later turn of its own the strong player takes the best of its moves.
class Lookahead {
public:
    Lookahead(const RacePosition& position, int me, const RuleSettings& rules,
              const StrongWeights& weights)
        : me_(me)
        , rules_(rules)
        , weights_(weights) {
        const int players = position.players();
        const int track = position.track();
        // Figures at home are worth nothing.
        for (int progress = 1; progress <= track + position.goal(); ++progress) {
            const double run = progress + weights.advance * progress * progress / track;
            figureValues_[progress + kMaxFigures] =
                (progress <= track ? weights.outOnTrack : weights.goalReached) + run;
        }
        for (int round = 0; round < weights.rounds; ++round) {
            if (round > 0) {
                ownStage_ = turns_;
                sequence_[turns_++] = me;
            }
            for (int step = 1; step < players; ++step)
                sequence_[turns_++] = (me - 1 + step) % players + 1;
        }
        for (int step = 1; step < players; ++step)
            opponents_[opponentCount_++] = (me - 1 + step) % players + 1;
    }

    // The value of the position just after the strong player's move.
    double afterOwnMove(const RacePosition& position, bool rollsAgain) {
        if (!rollsAgain || position.finished(me_))
            return turn(position, 0, 0, 0);
        // With a six nobody else moves before the next decision.
        return ownStage_ > 0 ? turn(position, ownStage_, 0, 0) : value(position);
    }

private:
    double turn(const RacePosition& position, int stage, int attempt, int sixes) {
        if (stage == turns_)
            return value(position);
        const int player = sequence_[stage];
        if (position.finished(player))
            return turn(position, stage + 1, 0, 0);
        // Rolls that leave the position as it is share one value.
        std::optional<double> unchangedNext;
        std::optional<double> unchangedRepeat;
        const auto next = [&] {
            if (!unchangedNext)
                unchangedNext = turn(position, stage + 1, 0, 0);
            return *unchangedNext;
        };
        double sum = 0;
        for (int dice = 1; dice <= 6; ++dice) {
            const bool home = position.anyAtHome(player);
            if (home && position.onOwnStart(player)) {
                const int figureOnStart = startFigure(position, player);
                if (position.canMove(player, figureOnStart, dice)) {
                    RacePosition after = position;
                    after.clearStart(player, dice);
                    sum += afterTurn(after, player, stage, attempt, sixes, dice == 6);
                    continue;
                }
            } else if (home && dice == 6) {
                RacePosition after = position;
                after.enter(player);
                sum += again(after, stage, attempt, sixes);
                continue;
            } else if (home && position.mayRepeatRoll(player, dice, rules_)) {
                if (attempt + 1 >= kRollsPerTurn) {
                    sum += next();
                } else {
                    if (!unchangedRepeat)
                        unchangedRepeat = turn(position, stage, attempt + 1, sixes);
                    sum += *unchangedRepeat;
                }
                continue;
            }
            if (!position.anyMove(player, dice)) {
                sum += dice == 6 ? again(position, stage, attempt, sixes) : next();
                continue;
            }
            if (player != me_) {
                RacePosition after = position;
                after.move(player, position.standardChoice(player, dice), dice, rules_);
                sum += afterTurn(after, player, stage, attempt, sixes, dice == 6);
                continue;
            }
            double best = std::numeric_limits<double>::lowest();
            for (int f = 1; f <= position.figures(); ++f) {
                if (!position.canMove(player, f, dice))
                    continue;
                RacePosition after = position;
                after.move(player, f, dice, rules_);
                best = std::max(best, afterTurn(after, player, stage, attempt, sixes, dice == 6));
            }
            sum += best;
        }
        return sum / 6;
    }

    double afterTurn(const RacePosition& position, int player, int stage, int attempt, int sixes,
                     bool six) {
        if (six && !position.finished(player))
            return again(position, stage, attempt, sixes);
        return turn(position, stage + 1, 0, 0);
    }

    double again(const RacePosition& position, int stage, int attempt, int sixes) {
        if (sixes >= kFollowedSixes)
            return turn(position, stage + 1, 0, 0);
        return turn(position, stage, attempt, sixes + 1);
    }

    static int startFigure(const RacePosition& position, int player) {
        for (int f = 1; f <= position.figures(); ++f) {
            if (position.progress(player, f) == 1)
                return f;
        }
        return 0;
    }

    // What a figure at this progress is worth; on the track, what it loses when it is hit.
    double figureValue(int progress) const { return figureValues_[progress + kMaxFigures]; }

    double raceValue(const RacePosition& position, int player) const {
        double value = position.finished(player) ? weights_.finished : 0;
        unsigned goalFields = 0;
        for (int f = 1; f <= position.figures(); ++f) {
            const int progress = position.progress(player, f);
            value += figureValue(progress);
            if (progress > position.track())
                goalFields |= 1u << (progress - position.track());
        }
        // Goal figures packed from the innermost field outwards keep the three rolls.
        for (int depth = position.goal(); depth >= 1 && (goalFields & 1u << depth) != 0; --depth)
            goalFields &= ~(1u << depth);
        return value - weights_.looseInGoal * std::popcount(goalFields);
    }

    // The chance that one of the hunter's figures lands on the square with its next roll:
    // one in six for every distance of one to six fields behind it at which a hunter stands,
    // and for the hunter's start field while it has figures at home.
    double hitChance(const RacePosition& position, int hunter, int square) const {
        int ways = 0;
        for (int distance = 1; distance <= 6; ++distance) {
            const int from =
                square >= distance ? square - distance : square - distance + position.track();
            // A hunter that would turn into its goal before the square passes it by.
            if (position.ownerOnSquare(from) == hunter &&
                position.progress(hunter, position.figureOnSquare(from)) + distance <=
                    position.track())
                ++ways;
        }
        if (square == position.startSquare(hunter) && position.anyAtHome(hunter))
            ++ways;
        return std::min(1.0, ways / 6.0);
    }

    // Own figures the opponents may hit, and opponent figures the strong player may hit, in the
    // round after this one.
    double exposure(const RacePosition& position) const {
        double danger = 0;
        double threat = 0;
        for (int owner = 1; owner <= position.players(); ++owner) {
            for (int f = 1; f <= position.figures(); ++f) {
                const int progress = position.progress(owner, f);
                if (progress < 1 || progress > position.track())
                    continue;
                const int square = position.squareOf(owner, progress);
                if (owner == me_) {
                    double safe = 1;
                    for (int hunter = 1; hunter <= position.players(); ++hunter) {
                        if (hunter != me_ && !position.finished(hunter))
                            safe *= 1 - hitChance(position, hunter, square);
                    }
                    danger += (1 - safe) * figureValue(progress);
                } else {
                    threat += hitChance(position, me_, square) * figureValue(progress);
                }
            }
        }
        return weights_.threat * threat - weights_.danger * danger;
    }

    double value(const RacePosition& position) const {
        double value = raceValue(position, me_) + exposure(position);
        if (opponentCount_ == 0)
            return value;
        double sum = 0;
        double best = std::numeric_limits<double>::lowest();
        for (int i = 0; i < opponentCount_; ++i) {
            const double race = raceValue(position, opponents_[i]);
            sum += race;
            best = std::max(best, race);
        }
        return value - weights_.opponentMean * sum / opponentCount_ - weights_.opponentBest * best;
    }

    int me_;
    const RuleSettings& rules_;
    std::array<double, kMaxFigures + RacePosition::kMaxTrack + kMaxFigures + 1> figureValues_{};
    const StrongWeights& weights_;
    // The seats whose turns follow, in order; the strong player's own later turn at ownStage_.
    std::array<int, 2 * kMaxPlayers> sequence_{};
    int turns_ = 0;
    int ownStage_ = 0;
    std::array<int, kMaxPlayers> opponents_{};
    int opponentCount_ = 0;
};

} // namespace

int strongChoice(const GameState& state, const RuleSettings& rules) {
    const int me = state.currentPlayer;
    int only = -1;
    int movable = 0;
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (canMove(state, f)) {
            only = f;
            ++movable;
        }
    }
    if (movable < 2)
        return only;

    const StrongWeights& weights = state.playerCount == 2 ? kHeadsUpWeights : kGroupWeights;
    const RacePosition position(state);
    Lookahead lookahead(position, me, rules, weights);
    int best = -1;
    double bestValue = std::numeric_limits<double>::lowest();
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (!canMove(state, f))
            continue;
        RacePosition after = position;
        after.move(me, f, state.dice, rules);
        const double value = lookahead.afterOwnMove(after, state.dice == 6);
        if (value > bestValue) {
            bestValue = value;
            best = f;
        }
    }
    return best;
}

} // namespace zorbel::core
