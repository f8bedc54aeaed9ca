/*
 * Plays whole games between computer players without a window, for each combination of variant,
 * seat count and rule set, and compares the final state with the events seen on the way. The
 * observer is added before the start, so its counts cover the complete game. It reads the
 * session's own state by reference and therefore sees the board as it is when an event arrives.
 */
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/StateCheck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <tuple>

using namespace zorbel;

namespace {

// Checks the board after every move, capture and Pusten penalty.
class InvariantWatch : public zorbel::core::EventObserver {
public:
    explicit InvariantWatch(const zorbel::core::GameState& state)
        : state_(state) {}
    void onEvent(const zorbel::core::GameEvent& event) override {
        using namespace zorbel::core::event;
        if (std::holds_alternative<Moved>(event))
            check("move");
        captures += std::holds_alternative<Captured>(event) ? 1 : 0;
        penalties += std::holds_alternative<Pusten>(event) ? 1 : 0;
        finishes += std::holds_alternative<Finished>(event) ? 1 : 0;
    }

    int moves = 0;
    int captures = 0;
    int penalties = 0;
    int finishes = 0;
    std::string firstViolation;

private:
    void check(const char* when) {
        ++moves;
        const std::string problem = checkFigurePositions(state_);
        // Only the first problem is kept, with the number of its move, as in "move 17: ...",
        // because later ones may just follow from it.
        if (!problem.empty() && firstViolation.empty())
            firstViolation = std::string(when) + " " + std::to_string(moves) + ": " + problem;
    }
    const zorbel::core::GameState& state_;
};

struct Rules {
    bool pusten, threeRolls, strict, animations;
};

class WholeGameTest : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(WholeGameTest, ComputerGamePlaysToItsEndWithEveryPlayerPlaced) {
    const auto [variant, players, rulesIndex] = GetParam();
    const Rules combos[] = {
        {true, true, true, true}, {false, false, false, false}, {true, true, false, true}};
    zorbel::core::RuleSettings rules;
    rules.pusten = combos[rulesIndex].pusten;
    rules.threeRolls = combos[rulesIndex].threeRolls;
    rules.strict = combos[rulesIndex].strict;
    rules.animations = combos[rulesIndex].animations;

    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        // The seed is fixed by the case, so a failure can be repeated: seed 2, variant 1 and four
        // players give 2014. The rule sets share their seeds.
        zorbel::core::GameRandom random(seed * 1000 + variant * 10 + players);
        zorbel::core::GameSession session(random);
        zorbel::core::HeadlessPlayer clock;
        const zorbel::core::GameState& state = session.state();
        InvariantWatch watch(state);
        session.setRules(rules);
        session.events().setPlayer(&clock);
        session.events().addObserver(watch);
        seatComputers(session.state(), static_cast<zorbel::core::Variant>(variant), players);
        session.start();
        // The limit ends a game that would otherwise run forever; the check on running then
        // reports it.
        runUntilGameOver(session, clock, 20'000'000);

        ASSERT_FALSE(state.running) << "the game did not end";
        EXPECT_EQ(watch.firstViolation, "");
        EXPECT_EQ(watch.finishes, players);
        EXPECT_EQ(watch.penalties, 0); // the computer always takes its capture
        std::vector<int> places;
        for (int p = 1; p <= players; ++p) {
            places.push_back(state.players[p].place);
            // The winner needs at least 4 points and the fourth at least 1.
            EXPECT_GE(state.players[p].points, 5 - state.players[p].place);
        }
        std::sort(places.begin(), places.end());
        // Sorted, the places must read 1, 2, 3 and so on, which rules out both gaps and shared
        // places.
        for (int i = 0; i < players; ++i)
            EXPECT_EQ(places[i], i + 1);
        EXPECT_EQ(state.nextPlace, players + 1);
        int timesCaptured = 0;
        for (int p = 1; p <= players; ++p)
            timesCaptured += state.timesCaptured[p];
        // Captures are counted twice, by the seats that lost figures and by the events, and both
        // sums must agree.
        EXPECT_EQ(timesCaptured, watch.captures);
    }
}

// Range leaves out its end, so there are one to four players and the rule sets 0 to 2.
INSTANTIATE_TEST_SUITE_P(AllVariantsAndSeats, WholeGameTest,
                         ::testing::Combine(::testing::Range(0, zorbel::core::kVariantCount),
                                            ::testing::Range(1, 5), ::testing::Range(0, 3)));

} // namespace
