/*
 * Checks how a game is set up: what starting resets, when the first turn opens, how seats are
 * shuffled, and how the position check reports a bad state. The first three use the fixture's
 * session, the last builds a bare state by hand. checkFigurePositions returns an empty text for a
 * valid position and a description otherwise.
 */
#include "game/core/GameSetup.h"
#include "game/core/StateCheck.h"
#include "tests/core/CoreFixture.h"

using namespace zorbel;

namespace {

class GameSetupTest : public CoreFixture {};

TEST_F(GameSetupTest, StartResetsTheGameAndOffersTheFirstRoll) {
    // Leftovers as from an earlier game, each different from the value a fresh start must give.
    state_.players[2].points = 9;
    state_.players[2].place = 1;
    state_.timesCaptured[3] = 4;
    state_.nextPlace = 3;
    state_.currentPlayer = 2;
    start(zorbel::core::Variant::Long5, 3);
    EXPECT_TRUE(state_.running);
    EXPECT_EQ(state_.board.fieldCount, 96);
    EXPECT_EQ(state_.players[2].points, 0);
    EXPECT_EQ(state_.players[2].place, 0);
    EXPECT_EQ(state_.timesCaptured[3], 0);
    EXPECT_EQ(state_.nextPlace, 1);
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(log_.markedSeat, 1);
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::None);
    EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::OfferRoll);
    // Five figures each: the third player's fifth figure stands on 2 * 5 + 5 = 15.
    EXPECT_EQ(state_.players[3].figures[5], 15);
    EXPECT_EQ(checkFigurePositions(state_), "");
}

// With beginNow false the game counts as running but stays idle, so ticks alone bring no prompt;
// the first turn opens when begin() is called.
TEST_F(GameSetupTest, NetworkLeaderBeginsOnceTheCopiesAreReady) {
    start(zorbel::core::Variant::Classic, 2, false, false);
    EXPECT_TRUE(state_.running);
    EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::Idle);
    settle();
    EXPECT_TRUE(log_.prompts.empty());
    session_.begin();
    settle();
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(GameSetupTest, ShuffleKeepsEverySeatAndLeavesASingleSeatAlone) {
    start(zorbel::core::Variant::Classic, 1);
    zorbel::core::GameRandom random(7);
    shuffleSeats(state_, random);
    EXPECT_EQ(state_.players[1].name, "Anna");

    start(zorbel::core::Variant::Classic, 3);
    // Two generators with one seed shuffle two equal states. The copy must be taken before the
    // first shuffle, or the second would start from another order.
    zorbel::core::GameRandom again(99);
    zorbel::core::GameRandom same(99);
    zorbel::core::GameState copy = state_;
    shuffleSeats(state_, again);
    shuffleSeats(copy, same);
    std::vector<std::string> names;
    for (int p = 1; p <= 3; ++p) {
        names.push_back(state_.players[p].name);
        EXPECT_EQ(state_.players[p].name, copy.players[p].name);
    }
    // Sorting makes the check independent of the order drawn, while a lost or doubled name still
    // shows.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Bert", "Carl"}));
    // Seat 4 lies beyond the three players and must not be drawn into the shuffle.
    EXPECT_EQ(state_.players[4].name, "Dora");
}

// Every step changes the state the one before left behind. Moving player 1's figure off 30 also
// ends the shared field, so the next message can only come from the new position.
TEST(StateCheckTest, NamesTheFirstViolation) {
    zorbel::core::GameState state;
    state.playerCount = 2;
    buildBoard(state.board, zorbel::core::Variant::Classic);
    placeFiguresAtHome(state);
    EXPECT_EQ(checkFigurePositions(state), "");
    state.players[2].figures[1] = 1; // colour 1's home field
    EXPECT_NE(checkFigurePositions(state), "");
    state.players[2].figures[1] = 30;
    state.players[1].figures[1] = 30;
    EXPECT_NE(checkFigurePositions(state).find("shares field 30"), std::string::npos);
    state.players[1].figures[1] = 73;
    EXPECT_NE(checkFigurePositions(state).find("no field"), std::string::npos);
    state.players[1].figures[1] = 61; // colour 2's goal
    EXPECT_NE(checkFigurePositions(state), "");
}

} // namespace
