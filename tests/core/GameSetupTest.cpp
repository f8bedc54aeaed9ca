#include "tests/core/CoreFixture.h"
#include "game/core/StateCheck.h"

using namespace zorbel;

namespace {

class GameSetupTest : public CoreFixture {};

TEST_F(GameSetupTest, StartResetsTheGameAndOffersTheFirstRoll) {
    state.players[2].points = 9;
    state.players[2].place = 1;
    state.timesCaptured[3] = 4;
    state.nextPlace = 3;
    state.currentPlayer = 2;
    Start(Variant::Long5, 3);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.board.fieldCount, 96);
    EXPECT_EQ(state.players[2].points, 0);
    EXPECT_EQ(state.players[2].place, 0);
    EXPECT_EQ(state.timesCaptured[3], 0);
    EXPECT_EQ(state.nextPlace, 1);
    EXPECT_EQ(state.currentPlayer, 1);
    EXPECT_EQ(host.markedSeat, 1);
    EXPECT_EQ(state.clickMode, ClickMode::None);
    EXPECT_EQ(state.phase, TurnPhase::OfferRoll);
    EXPECT_EQ(state.players[3].figures[5], 15);
    EXPECT_EQ(CheckFigurePositions(state), "");
}

TEST_F(GameSetupTest, NetworkLeaderStartsWithoutOfferingTheRoll) {
    state.netMode = NetMode::Leader;
    Start(Variant::Classic, 2);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.phase, TurnPhase::Idle);
}

TEST_F(GameSetupTest, ShuffleKeepsEverySeatAndLeavesASingleSeatAlone) {
    Start(Variant::Classic, 1);
    ShuffleSeats(state, random);
    EXPECT_EQ(state.players[1].name, "Anna");

    Start(Variant::Classic, 3);
    GameRandom again(99);
    GameRandom same(99);
    GameState copy = state;
    ShuffleSeats(state, again);
    ShuffleSeats(copy, same);
    std::vector<std::string> names;
    for (int p = 1; p <= 3; ++p) {
        names.push_back(state.players[p].name);
        EXPECT_EQ(state.players[p].name, copy.players[p].name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Bert", "Carl"}));
    EXPECT_EQ(state.players[4].name, "Dora");
}

TEST(StateCheckTest, NamesTheFirstViolation) {
    GameState state;
    state.playerCount = 2;
    BuildBoard(state.board, Variant::Classic);
    PlaceFiguresAtHome(state);
    EXPECT_EQ(CheckFigurePositions(state), "");
    state.players[2].figures[1] = 1; // colour 1's home field
    EXPECT_NE(CheckFigurePositions(state), "");
    state.players[2].figures[1] = 30;
    state.players[1].figures[1] = 30;
    EXPECT_NE(CheckFigurePositions(state).find("shares field 30"), std::string::npos);
    state.players[1].figures[1] = 73;
    EXPECT_NE(CheckFigurePositions(state).find("no field"), std::string::npos);
    state.players[1].figures[1] = 61; // colour 2's goal
    EXPECT_NE(CheckFigurePositions(state), "");
}

} // namespace
