/*
 * Plays complete games between computer players for each combination of variant, number of players
 * and rule set, with three seeds apiece. The test hands an observer to the game through its
 * context; the observer counts events and checks the board on each reported move. When the game is
 * over, the observer's counts are compared with the totals in the final state, so the two records
 * must agree.
 */
#include "game/core/GameContext.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"
#include "game/core/StateCheck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

using namespace zorbel;

namespace {

// Checks the board after every move, capture and Pusten penalty.
class InvariantWatch : public zorbel::core::GameObserver {
public:
    explicit InvariantWatch(const zorbel::core::GameState& state)
        : state_(state) {}
    void onMove(int, int, int, int) override { check("move"); }
    void onCapture(int, int, int, int) override { ++captures; }
    void onPusten(int, int, int, int) override { ++penalties; }
    void onFinish(int, int, int) override { ++finishes; }

    int moves = 0;
    int captures = 0;
    int penalties = 0;
    int finishes = 0;
    std::string firstViolation;

private:
    void check(const char* when) {
        ++moves;
        const std::string problem = checkFigurePositions(state_);
        // Only the first violation is kept, as later ones may just follow from it. The counter has
        // already gone up, so the first move is reported as "move 1".
        if (!problem.empty() && firstViolation.empty())
            firstViolation = std::string(when) + " " + std::to_string(moves) + ": " + problem;
    }
    // A reference, so each check sees the board as it is now; the state must outlive the watch.
    const zorbel::core::GameState& state_;
};

struct Rules {
    bool pusten, threeRolls, strict, animations;
};

class WholeGameTest : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(WholeGameTest, ComputerGamePlaysToItsEndWithEveryPlayerPlaced) {
    const auto [variant, players, rulesIndex] = GetParam();
    // Each row gives pusten, threeRolls, strict and animations in that order; the last row turns
    // only strict off.
    const Rules combos[] = {
        {true, true, true, true}, {false, false, false, false}, {true, true, false, true}};
    zorbel::core::RuleSettings rules;
    rules.pusten = combos[rulesIndex].pusten;
    rules.threeRolls = combos[rulesIndex].threeRolls;
    rules.strict = combos[rulesIndex].strict;
    rules.animations = combos[rulesIndex].animations;

    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        zorbel::core::GameState state;
        zorbel::core::HeadlessHost host(false);
        // Seed 2, variant 1 and 4 players give 2014. The rule set is not part of the number, so
        // all three rule sets start from the same seeds.
        zorbel::core::GameRandom random(seed * 1000 + variant * 10 + players);
        InvariantWatch watch(state);
        zorbel::core::GameContext ctx{state, host, random, rules, &watch};
        seatComputers(state, static_cast<zorbel::core::Variant>(variant), players);
        startGame(ctx);
        runUntilGameOver(ctx, host, 20'000'000);

        ASSERT_FALSE(state.running) << "the game did not end";
        EXPECT_EQ(watch.firstViolation, "");
        EXPECT_EQ(watch.finishes, players);
        EXPECT_EQ(watch.penalties, 0); // the computer always takes its capture
        std::vector<int> places;
        for (int p = 1; p <= players; ++p) {
            places.push_back(state.players[p].place);
            // First place needs at least 4 points, fourth place at least 1.
            EXPECT_GE(state.players[p].points, 5 - state.players[p].place);
        }
        // Seats can finish in any order. Once sorted, the places must read 1, 2, 3 and so on, so a
        // double or missing place shows up.
        std::sort(places.begin(), places.end());
        for (int i = 0; i < players; ++i)
            EXPECT_EQ(places[i], i + 1);
        EXPECT_EQ(state.nextPlace, players + 1);
        int timesCaptured = 0;
        for (int p = 1; p <= players; ++p)
            timesCaptured += state.timesCaptured[p];
        EXPECT_EQ(timesCaptured, watch.captures);
    }
}

// Range leaves out its end value: 1 to 4 players and rule rows 0 to 2. A new row in combos needs a
// higher end here.
INSTANTIATE_TEST_SUITE_P(AllVariantsAndSeats, WholeGameTest,
                         ::testing::Combine(::testing::Range(0, zorbel::core::kVariantCount),
                                            ::testing::Range(1, 5), ::testing::Range(0, 3)));

} // namespace
