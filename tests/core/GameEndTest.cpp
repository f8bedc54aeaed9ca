/*
 * Plays the end of games and the penalty for a missed capture on the fixture's virtual clock. Each
 * test starts a game, puts the figures just short of the event, makes one move by clicking a field
 * and lets settle() run the engine on. The results are read from the game state and from the event
 * log. Positions and scores must be set after start(), which resets them.
 */
#include "tests/core/CoreFixture.h"

using namespace zorbel;

namespace {

class GameEndTest : public CoreFixture {
protected:
    // The current player moves figure 1 from 48 into the goal field 57 with a one.
    void moveIntoGoal() {
        // The roll is put straight into the state without passing through the engine's roll phase,
        // so the phase to follow the move has to be set by hand as well.
        awaitMoveWith(1, zorbel::core::ClickMode::Move);
        state_.phaseAfterMove = zorbel::core::TurnPhase::AfterMove;
        clickField(48);
        settle();
    }

    // Anna's figure 1 on 20 could capture Bert on 22 with a two; she moves the one on `field`.
    void moveWithCaptureOffered(int field) {
        start(zorbel::core::Variant::Classic, 2);
        place(1, {20, 30, 3, 4});
        place(2, {22, 6, 7, 8});
        settle();
        roll(2);
        settle();
        // The engine notes the figure that could capture even when the rule is off; one test below
        // runs this with the rule switched off.
        EXPECT_EQ(state_.pustenFigure, 1);
        clickField(field);
        settle();
    }
};

// Figures 2 to 4 already stand on 58 to 60, so the step from 48 to 57 fills the goal. With nobody
// left to play, the finish and the end of the game are announced one after the other.
TEST_F(GameEndTest, OnePlayerGameEndsWhenThePlayerFinishes) {
    start(zorbel::core::Variant::Classic, 1);
    place(1, {48, 58, 59, 60});
    moveIntoGoal();
    EXPECT_FALSE(state_.running);
    EXPECT_EQ(state_.players[1].place, 1);
    EXPECT_EQ(state_.players[1].points, 4);
    EXPECT_EQ(state_.nextPlace, 2);
    ASSERT_EQ(log_.finishes.size(), 1u);
    EXPECT_EQ(log_.finishes[0].player, 1);
    EXPECT_EQ(log_.finishes[0].place, 1);
    EXPECT_EQ(log_.finishes[0].points, 4);
    ASSERT_EQ(log_.placings.size(), 2u);
    EXPECT_EQ(log_.placings[0].firstLine, "Herzlichen Glückwunsch, Anna");
    EXPECT_EQ(log_.placings[0].secondLine, "Sie belegen den 1. Platz!");
    EXPECT_EQ(log_.placings[1].firstLine, "Das war´s, Freunde!");
    EXPECT_EQ(log_.placings[1].secondLine, "Dieses Spiel ist damit beendet.");
    EXPECT_FALSE(log_.placings[1].picture);
    const std::vector<std::string> lastPrompts(log_.prompts.end() - 2, log_.prompts.end());
    EXPECT_EQ(lastPrompts, (std::vector<std::string>{"Du hast es geschafft, Anna!",
                                                     "Dieses Spiel ist beendet."}));
}

TEST_F(GameEndTest, SecondFinisherWithCapturesIsEnteredWithPlacePoints) {
    start(zorbel::core::Variant::Classic, 3);
    state_.players[2].place = 1;
    state_.nextPlace = 2;
    // Three points stand for earlier captures; second place adds three more, which gives the 6
    // expected below.
    state_.players[1].points = 3;
    place(1, {48, 58, 59, 60});
    moveIntoGoal();
    // Carl alone is still without a place, yet the game goes on.
    EXPECT_TRUE(state_.running);
    EXPECT_EQ(state_.players[1].place, 2);
    EXPECT_EQ(state_.players[1].points, 6);
    EXPECT_EQ(log_.finishes.back().points, 6);
    EXPECT_EQ(log_.placings.back().secondLine, "Sie belegen den 2. Platz!");
    EXPECT_EQ(state_.currentPlayer, 3); // the finished second seat is skipped
}

// Anna moves figure 2 from 30 to 32 instead of capturing with figure 1. That figure goes back to
// the free home field 2, and Bert gets a point.
TEST_F(GameEndTest, PustenSendsTheCapturingFigureHome) {
    moveWithCaptureOffered(30);
    EXPECT_EQ(log_.prompts.back(), "Bert darf nun würfeln...");
    const auto pusten = std::find(log_.prompts.begin(), log_.prompts.end(),
                                  "Du hättest Bert schlagen müssen, Anna!!");
    EXPECT_NE(pusten, log_.prompts.end());
    EXPECT_EQ(state_.players[1].figures[1], 2);
    EXPECT_EQ(state_.players[1].figures[2], 32);
    EXPECT_EQ(state_.players[2].points, 1);
    EXPECT_NE(std::find(log_.sounds.begin(), log_.sounds.end(), 8), log_.sounds.end());
}

// First pass: rule on, figure 1 captures and goes from 20 to 22. Second pass: rule off, figure 2
// moves instead and figure 1 stays on 20. Neither gives Bert a point.
TEST_F(GameEndTest, NoPustenWhenTheCaptureIsMadeOrTheRuleIsOff) {
    for (bool capture : {true, false}) {
        SCOPED_TRACE(capture);
        session_.setRules({.pusten = capture});
        moveWithCaptureOffered(capture ? 20 : 30);
        EXPECT_EQ(state_.players[1].figures[1], capture ? 22 : 20);
        EXPECT_EQ(state_.players[2].points, 0);
    }
}

TEST_F(GameEndTest, NetworkFinishingWaitsForEveryCopy) {
    ScriptedSync sync;
    // FinishSeen is left out on purpose: the game gets as far as the finish and must wait there.
    for (const auto point : {zorbel::core::SyncPoint::Ready, zorbel::core::SyncPoint::MoveShown})
        sync.everywhereAt[point] = true;
    session_.setSync(&sync);
    start(zorbel::core::Variant::Classic, 3);
    place(1, {48, 58, 59, 60});
    moveIntoGoal();
    EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::AwaitFinish);
    EXPECT_EQ(sync.reached.back(), zorbel::core::SyncPoint::FinishSeen);
    // More ticks change nothing, which shows that the engine is waiting for the other copies and
    // not just slow.
    settle();
    EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::AwaitFinish);
    sync.everywhereAt[zorbel::core::SyncPoint::FinishSeen] = true;
    settle();
    EXPECT_EQ(sync.passed.back(), zorbel::core::SyncPoint::FinishSeen);
    EXPECT_EQ(state_.currentPlayer, 2);
}

} // namespace
