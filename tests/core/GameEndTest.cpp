#include "tests/core/CoreFixture.h"

using namespace zorbel;

namespace {

class GameEndTest : public CoreFixture {
protected:
    // The current player moves figure 1 from 48 into the goal field 57 with a one.
    void MoveIntoGoal() {
        AwaitMoveWith(1, ClickMode::Move);
        state.phaseAfterMove = TurnPhase::AfterMove;
        for (PlayerSlot& slot : state.players)
            slot.ackReady = true; // every copy is ready for the click
        ClickField(48);
        for (PlayerSlot& slot : state.players)
            slot.ackMove = true; // every copy has shown the move
        Settle();
    }

    // Anna's figure 1 on 20 could capture Bert on 22 with a two; she moves the one on `field`.
    void MoveWithCaptureOffered(int field) {
        Start(Variant::Classic, 2);
        Place(1, {20, 30, 3, 4});
        Place(2, {22, 6, 7, 8});
        Settle();
        Roll(2);
        Settle();
        EXPECT_EQ(state.pustenFigure, 1);
        ClickField(field);
        Settle();
    }
};

TEST_F(GameEndTest, OnePlayerGameEndsWhenThePlayerFinishes) {
    Start(Variant::Classic, 1);
    Place(1, {48, 58, 59, 60});
    MoveIntoGoal();
    EXPECT_FALSE(state.running);
    EXPECT_EQ(state.players[1].place, 1);
    EXPECT_EQ(state.players[1].points, 4);
    EXPECT_EQ(state.nextPlace, 2);
    ASSERT_EQ(host.highScores.size(), 1u);
    EXPECT_EQ(host.highScores[0], std::make_pair(std::string("Anna"), 4));
    EXPECT_EQ(host.statistics, std::vector<int>{1});
    ASSERT_EQ(host.placings.size(), 2u);
    EXPECT_EQ(host.placings[0].firstLine, "Herzlichen Glückwunsch, Anna");
    EXPECT_EQ(host.placings[0].secondLine, "Sie belegen den 1. Platz!");
    EXPECT_EQ(host.placings[1].firstLine, "Das war´s, Freunde!");
    EXPECT_EQ(host.placings[1].secondLine, "Dieses Spiel ist damit beendet.");
    EXPECT_FALSE(host.placings[1].picture);
    const std::vector<std::string> lastPrompts(host.prompts.end() - 2, host.prompts.end());
    EXPECT_EQ(lastPrompts, (std::vector<std::string>{"Du hast es geschafft, Anna!",
                                                     "Dieses Spiel ist beendet."}));
}

TEST_F(GameEndTest, SecondFinisherWithCapturesIsEnteredWithPlacePoints) {
    Start(Variant::Classic, 3);
    state.players[2].place = 1;
    state.nextPlace = 2;
    state.players[1].points = 3;
    Place(1, {48, 58, 59, 60});
    MoveIntoGoal();
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.players[1].place, 2);
    EXPECT_EQ(state.players[1].points, 6);
    EXPECT_EQ(host.highScores.back(), std::make_pair(std::string("Anna"), 6));
    EXPECT_EQ(host.placings.back().secondLine, "Sie belegen den 2. Platz!");
    EXPECT_EQ(state.currentPlayer, 3); // the finished second seat is skipped
}

TEST_F(GameEndTest, PustenSendsTheCapturingFigureHome) {
    MoveWithCaptureOffered(30);
    EXPECT_EQ(host.prompts.back(), "Bert darf nun würfeln...");
    const auto pusten = std::find(host.prompts.begin(), host.prompts.end(),
                                  "Du hättest Bert schlagen müssen, Anna!!");
    EXPECT_NE(pusten, host.prompts.end());
    EXPECT_EQ(state.players[1].figures[1], 2);
    EXPECT_EQ(state.players[1].figures[2], 32);
    EXPECT_EQ(state.players[2].points, 1);
    EXPECT_NE(std::find(host.sounds.begin(), host.sounds.end(), 8), host.sounds.end());
}

TEST_F(GameEndTest, NoPustenWhenTheCaptureIsMadeOrTheRuleIsOff) {
    for (bool capture : {true, false}) {
        SCOPED_TRACE(capture);
        rules.pusten = capture;
        MoveWithCaptureOffered(capture ? 20 : 30);
        EXPECT_EQ(state.players[1].figures[1], capture ? 22 : 20);
        EXPECT_EQ(state.players[2].points, 0);
    }
}

TEST_F(GameEndTest, NetworkFinishingWaitsForEveryCopy) {
    Start(Variant::Classic, 3);
    state.netMode = NetMode::Leader;
    state.players[3].isRemote = true;
    Place(1, {48, 58, 59, 60});
    MoveIntoGoal();
    EXPECT_EQ(state.phase, TurnPhase::AwaitFinish);
    EXPECT_EQ(state.finishAcks, 2);
    Settle();
    EXPECT_EQ(state.phase, TurnPhase::AwaitFinish);
    ++state.finishAcks; // message 81
    Settle();
    EXPECT_EQ(state.finishAcks, 0);
    EXPECT_EQ(host.sent.back().code, 80);
}

} // namespace
