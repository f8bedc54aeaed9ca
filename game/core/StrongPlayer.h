#pragma once

#include "core/GameContext.h"

namespace zorbel {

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
// Three or four seats: the look-ahead over the opponents' answers already weighs the threats.
constexpr StrongWeights kGroupWeights{.outOnTrack = 14,
                                      .goalReached = 20,
                                      .advance = 2,
                                      .looseInGoal = 10,
                                      .finished = 30,
                                      .opponentMean = 0.5,
                                      .opponentBest = 0.5,
                                      .danger = 0,
                                      .threat = 0,
                                      .rounds = 1};

// The strong computer player's figure for the current player's ordinary move with `dice`, or -1
// when none can move. It chooses among the figures CanMove allows, by the value of the position
// after the move and after every answer the dice allow the opponents (they are expected to play
// like the standard computer player). Uses no random numbers: the same position always gives the
// same figure.
int StrongChoice(const GameState& state, const RuleSettings& rules);
int StrongChoice(const GameState& state, const RuleSettings& rules, const StrongWeights& weights);

} // namespace zorbel
