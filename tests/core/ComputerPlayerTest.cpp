/*
 * Runs the computer player's choice on hand-made Classic positions and checks which figure it
 * picks, one rule of precedence at a time.
 */
#include "game/core/ComputerPlayer.h"

#include <gtest/gtest.h>

using namespace zorbel;

namespace {

// Entry 0 of each array is figure 1, while the expected value is the figure's number from 1 on, or
// -1 when none can move.
struct Case {
    const char* what;
    std::array<int, 4> own;      // colour 1, Classic (start 49, goal 57..60 after 48)
    std::array<int, 4> opponent; // colour 2
    int dice;
    int expected;
};

TEST(ComputerChoiceTest, FollowsTheFixedPriorities) {
    // In the fifth case a 4 takes figure 1 from 46 through 47, 48 and 57 to 58 in the goal, but
    // figure 2 goes from 30 to 34 and captures, so 2 wins.
    const Case cases[] = {
        {"only one movable", {30, 1, 2, 3}, {5, 6, 7, 8}, 4, 1},
        {"none movable", {1, 2, 3, 4}, {5, 6, 7, 8}, 4, -1},
        {"the only movable one even when another could capture",
         {30, 1, 2, 3},
         {34, 6, 7, 8},
         4,
         1},
        {"two capture: the higher one", {20, 30, 25, 4}, {24, 34, 7, 8}, 4, 2},
        {"capture before entering the goal", {46, 30, 3, 4}, {34, 6, 7, 8}, 4, 2},
        {"figures 1 and 3 enter the goal: 3", {46, 30, 47, 4}, {5, 6, 7, 8}, 3, 3},
        {"moving up in the goal before the track", {1, 57, 3, 30}, {5, 6, 7, 8}, 2, 2},
        {"two on the track: the higher one", {20, 2, 3, 30}, {5, 6, 7, 8}, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zorbel::core::GameState state;
        state.playerCount = 2;
        state.currentPlayer = 1;
        buildBoard(state.board, zorbel::core::Variant::Classic);
        for (int f = 0; f < 4; ++f) {
            state.players[1].figures[f + 1] = c.own[f];
            state.players[2].figures[f + 1] = c.opponent[f];
        }
        state.dice = c.dice;
        EXPECT_EQ(computerChoice(state), c.expected);
    }
}

} // namespace
