/*
 * Plays the last steps of a Classic game: a figure reaches its goal, places and points are given,
 * and a missed capture is punished. Each test sets figures by hand, makes one move by click and
 * lets settle() carry the engine through the phases that need no input; the results are read from
 * state_ and from what host_ recorded. moveIntoGoal() expects start() and place() to have run,
 * whereas moveWithCaptureOffered() starts its own game and passes through a real roll.
 */
#include "tests/core/CoreFixture.h"

using namespace zorbel;

namespace {

class GameEndTest : public CoreFixture {
protected:
    // The current player moves figure 1 from 48 into the goal field 57 with a one.
    void moveIntoGoal() {
        // Sets the dice directly instead of rolling. Field 48 is the last one before colour 1's
        // goal, so a one leads to 57 and not to 49.
        awaitMoveWith(1, zorbel::core::ClickMode::Move);
        // awaitMoveWith() leaves this field alone, so the phase to go on with after the move has
        // to be given here.
        state_.phaseAfterMove = zorbel::core::TurnPhase::AfterMove;
        for (zorbel::core::PlayerSlot& slot : state_.players)
            slot.ackReady = true; // every copy is ready for the click
        clickField(48);
        for (zorbel::core::PlayerSlot& slot : state_.players)
            slot.ackMove = true; // every copy has shown the move
        // Eight ticks take the engine from the finished move through placing and, if play goes on,
        // to the next seat.
        settle();
    }

    // Anna's figure 1 on 20 could capture Bert on 22 with a two; she moves the one on `field`.
    void moveWithCaptureOffered(int field) {
        // A fresh start on each call lets one test run this helper several times.
        start(zorbel::core::Variant::Classic, 2);
        place(1, {20, 30, 3, 4});
        place(2, {22, 6, 7, 8});
        settle();
        // roll() asserts that the dice are armed, which is why the engine must settle first.
        roll(2);
        settle();
        EXPECT_EQ(state_.pustenFigure, 1);
        clickField(field);
        settle();
    }
};

TEST_F(GameEndTest, OnePlayerGameEndsWhenThePlayerFinishes) {
    start(zorbel::core::Variant::Classic, 1);
    // Fields 58 to 60 are filled, so the move to 57 brings in the last figure and finishes the
    // seat.
    place(1, {48, 58, 59, 60});
    moveIntoGoal();
    EXPECT_FALSE(state_.running);
    EXPECT_EQ(state_.players[1].place, 1);
    EXPECT_EQ(state_.players[1].points, 4);
    EXPECT_EQ(state_.nextPlace, 2);
    ASSERT_EQ(host_.highScores.size(), 1u);
    EXPECT_EQ(host_.highScores[0], std::make_pair(std::string("Anna"), 4));
    EXPECT_EQ(host_.statistics, std::vector<int>{1});
    ASSERT_EQ(host_.placings.size(), 2u);
    EXPECT_EQ(host_.placings[0].firstLine, "Herzlichen Glückwunsch, Anna");
    EXPECT_EQ(host_.placings[0].secondLine, "Sie belegen den 1. Platz!");
    EXPECT_EQ(host_.placings[1].firstLine, "Das war´s, Freunde!");
    EXPECT_EQ(host_.placings[1].secondLine, "Dieses Spiel ist damit beendet.");
    EXPECT_FALSE(host_.placings[1].picture);
    const std::vector<std::string> lastPrompts(host_.prompts.end() - 2, host_.prompts.end());
    EXPECT_EQ(lastPrompts, (std::vector<std::string>{"Du hast es geschafft, Anna!",
                                                     "Dieses Spiel ist beendet."}));
}

TEST_F(GameEndTest, SecondFinisherWithCapturesIsEnteredWithPlacePoints) {
    start(zorbel::core::Variant::Classic, 3);
    // The place alone marks Bert as finished, although his figures are still at home. nextPlace
    // has to move along with it, or Anna would be given place 1 as well.
    state_.players[2].place = 1;
    state_.nextPlace = 2;
    state_.players[1].points = 3;
    place(1, {48, 58, 59, 60});
    moveIntoGoal();
    EXPECT_TRUE(state_.running);
    EXPECT_EQ(state_.players[1].place, 2);
    // The 3 points she had plus 3 for second place; first place brought 4 in the test above.
    EXPECT_EQ(state_.players[1].points, 6);
    EXPECT_EQ(host_.highScores.back(), std::make_pair(std::string("Anna"), 6));
    EXPECT_EQ(host_.placings.back().secondLine, "Sie belegen den 2. Platz!");
    EXPECT_EQ(state_.currentPlayer, 3); // the finished second seat is skipped
}

TEST_F(GameEndTest, PustenSendsTheCapturingFigureHome) {
    // Figure 2 goes from 30 to 32 and leaves the capture on 22 undone.
    moveWithCaptureOffered(30);
    EXPECT_EQ(host_.prompts.back(), "Bert darf nun würfeln...");
    // Bert's roll prompt comes later and is the last one, so the reproach has to be searched for
    // among all prompts.
    const auto pusten = std::find(host_.prompts.begin(), host_.prompts.end(),
                                  "Du hättest Bert schlagen müssen, Anna!!");
    EXPECT_NE(pusten, host_.prompts.end());
    // Home fields 3 and 4 are taken, so of the free fields 1 and 2 the higher one is used.
    EXPECT_EQ(state_.players[1].figures[1], 2);
    EXPECT_EQ(state_.players[1].figures[2], 32);
    EXPECT_EQ(state_.players[2].points, 1);
    EXPECT_NE(std::find(host_.sounds.begin(), host_.sounds.end(), 8), host_.sounds.end());
}

TEST_F(GameEndTest, NoPustenWhenTheCaptureIsMadeOrTheRuleIsOff) {
    for (bool capture : {true, false}) {
        SCOPED_TRACE(capture);
        // First pass: rule on, and figure 1 captures by going from 20 to 22. Second pass: rule
        // off, and figure 2 moves instead, so figure 1 stays on 20 unpunished.
        rules_.pusten = capture;
        moveWithCaptureOffered(capture ? 20 : 30);
        EXPECT_EQ(state_.players[1].figures[1], capture ? 22 : 20);
        EXPECT_EQ(state_.players[2].points, 0);
    }
}

TEST_F(GameEndTest, NetworkFinishingWaitsForEveryCopy) {
    start(zorbel::core::Variant::Classic, 3);
    // Set after start(), because a leader's start ends in Idle without offering a roll.
    state_.netMode = zorbel::core::NetMode::Leader;
    state_.players[3].isRemote = true;
    place(1, {48, 58, 59, 60});
    moveIntoGoal();
    EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::AwaitFinish);
    EXPECT_EQ(state_.finishAcks, 2);
    // More ticks alone must not end the wait. With two of three acknowledgements it holds; the
    // third releases it and the count returns to 0.
    settle();
    EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::AwaitFinish);
    ++state_.finishAcks; // message 81
    settle();
    EXPECT_EQ(state_.finishAcks, 0);
    EXPECT_EQ(host_.sent.back().code, 80);
}

} // namespace
