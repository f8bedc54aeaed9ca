#include "tests/core/CoreFixture.h"
#include "game/core/Dice.h"
#include "game/core/NetSync.h"

#include <algorithm>

using namespace zorbel;
using P = TurnPhase;

namespace {

class TurnEngineTest : public CoreFixture {
protected:
    void SetUp() override { Start(Variant::Classic, 2); }
};

TEST_F(TurnEngineTest, TurnWithoutASixRunsTheUsualPhases) {
    Place(1, {52, 53, 54, 55});
    Settle();
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
    EXPECT_TRUE(host.diceDialogOpen);
    Roll(3);
    Settle();
    EXPECT_EQ(LastPrompt(), "Du darfst jetzt 3 Schritte ziehen, Anna!");
    EXPECT_EQ(state.clickMode, ClickMode::Move);
    ClickField(55);
    Settle();
    const std::vector<P> expected = {P::OfferRoll,    P::Rolled,     P::StartFree,
                                     P::ChooseFigure, P::AwaitMove,  P::AfterMove,
                                     P::TurnEnd,      P::NextPlayer, P::OfferRoll};
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(state.currentPlayer, 2);
    EXPECT_EQ(host.markedSeat, 2);
    EXPECT_EQ(LastPrompt(), "Bert darf nun würfeln...");
}

TEST_F(TurnEngineTest, OneStepPromptIsSingular) {
    Place(1, {52, 53, 54, 55});
    Settle();
    Roll(1);
    Settle();
    EXPECT_EQ(LastPrompt(), "Du darfst jetzt einen Schritt ziehen, Anna!");
}

TEST_F(TurnEngineTest, AllAtHomeWithoutASixGetsThreeRolls) {
    const char* const prompts[] = {"Anna darf nun würfeln...", "Anna darf erneut würfeln...",
                                   "Anna darf NOCHMAL würfeln!"};
    for (const char* prompt : prompts) {
        Settle();
        EXPECT_EQ(LastPrompt(), prompt);
        Roll(5);
        Settle();
    }
    const std::vector<std::string> lastPrompts(host.prompts.end() - 2, host.prompts.end());
    EXPECT_EQ(lastPrompts, (std::vector<std::string>{"Du kannst leider keine Figur setzen, Anna!",
                                                     "Bert darf nun würfeln..."}));
    EXPECT_EQ(host.sounds.back(), 2);
    const std::vector<P> expected = {P::OfferRoll,  P::Rolled, P::StartFree,  P::Enter,
                                     P::ThreeRolls, P::Retry,  P::OfferRoll,  P::Rolled,
                                     P::StartFree,  P::Enter,  P::ThreeRolls, P::Retry,
                                     P::OfferRoll,  P::Rolled, P::StartFree,  P::Enter,
                                     P::ThreeRolls, P::Retry,  P::NextPlayer, P::OfferRoll};
    EXPECT_EQ(handled, expected);
    EXPECT_EQ(state.currentPlayer, 2);
    EXPECT_EQ(state.rollAttempt, 0);
}

TEST_F(TurnEngineTest, ASixAtTheThirdAttemptKeepsTheAttemptCount) {
    Settle();
    Roll(2);
    Settle();
    Roll(2);
    Settle();
    Roll(6);
    Settle();
    EXPECT_EQ(LastPrompt(), "Du musst eine neue Figur setzen, Anna!");
    ClickField(4);
    EXPECT_EQ(state.players[1].figures[4], 49);
    Settle();
    EXPECT_EQ(LastPrompt(), "Anna darf NOCHMAL würfeln!");
    EXPECT_EQ(state.currentPlayer, 1);
}

TEST_F(TurnEngineTest, ASixWithoutAMoveStillRollsAgain) {
    Place(1, {57, 58, 59, 60});
    state.players[1].place = 0;
    Place(2, {5, 6, 7, 8});
    state.dice = 6;
    state.diceArmed = false;
    SetPhase(state, P::Rolled);
    Settle();
    EXPECT_EQ(host.prompts[0], "Ohh! Anna, Du kannst keine Figur setzen!");
    Settle();
    EXPECT_EQ(state.currentPlayer, 1);
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, StartFieldMustBeClearedWhenItsTargetIsFree) {
    Place(1, {49, 2, 3, 4});
    Settle();
    Roll(6);
    Settle();
    EXPECT_EQ(LastPrompt(), "Räume das Startfeld, Anna!");
    EXPECT_EQ(state.clickMode, ClickMode::ClearStart);
    ClickField(49);
    EXPECT_EQ(state.players[1].figures[1], 55);
    Settle();
    EXPECT_EQ(state.currentPlayer, 1); // a six: the same player again
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, BlockedStartFigureLetsAnotherFigureMoveAndNoneComesOut) {
    Place(1, {49, 55, 3, 4});
    Settle();
    Roll(6);
    Settle();
    EXPECT_EQ(state.clickMode, ClickMode::Move);
    EXPECT_EQ(LastPrompt(), "Du darfst jetzt 6 Schritte ziehen, Anna!");
}

TEST_F(TurnEngineTest, EnteringCapturesAnOpponentOnTheStartField) {
    Place(2, {49, 6, 7, 8});
    Settle();
    Roll(6);
    Settle();
    EXPECT_EQ(state.clickMode, ClickMode::Enter);
    ClickField(2);
    EXPECT_EQ(state.players[1].figures[2], 49);
    EXPECT_EQ(state.players[2].figures[1], 5);
    EXPECT_EQ(state.timesCaptured[2], 1);
    Settle();
    EXPECT_EQ(state.phase, P::Idle); // waiting for the roll of the same player
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, FinishedPlayerIsSkippedWithoutDiceDialog) {
    state.players[2].place = 1;
    Place(1, {52, 53, 54, 55});
    Settle();
    Roll(2);
    Settle();
    ClickField(55);
    const int openings = host.diceDialogOpenings;
    Settle();
    EXPECT_EQ(state.currentPlayer, 1);
    EXPECT_EQ(host.diceDialogOpenings, openings + 1);
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, BlinkingOnceEndsAfterTwoIntervals) {
    rules.blinkMode = 2;
    Place(1, {52, 1, 2, 3});
    Settle();
    Roll(3);
    Settle();
    ASSERT_EQ(state.phase, P::AwaitMove);
    bool sawEnd = false;
    for (int i = 0; i < 100; ++i) {
        Tick();
        const std::int64_t t = host.TickCount() - state.blinkStart;
        SCOPED_TRACE(t);
        // Bob 1 in the first interval, 2 in the second, at rest from 800 ms on.
        const int expected = t >= 800 ? 0 : (t <= 400 ? 1 : 2);
        EXPECT_EQ(host.hops[1][1], expected);
        EXPECT_EQ(host.hops[1][2], 0); // home figures cannot be clicked now
        sawEnd = sawEnd || t == 800;
    }
    EXPECT_TRUE(sawEnd);
}

TEST_F(TurnEngineTest, ZeroBlinkIntervalFallsBackToTheDefault) {
    rules.blinkInterval = 0;
    Place(1, {52, 1, 2, 3});
    Settle();
    Roll(3);
    Settle();
    EXPECT_EQ(host.hops[1][1], 1);
}

TEST_F(TurnEngineTest, ComputerRollsAfterItsCountdownAndClicksAtOnce) {
    state.players[1].isComputer = true;
    Place(1, {52, 1, 2, 3});
    Tick(); // the prompt, and the first step of the countdown
    EXPECT_EQ(state.phase, P::ComputerRoll);
    DiceClick(ctx, 0, 0); // the roll key does nothing for a computer
    EXPECT_TRUE(state.diceArmed);
    Tick(kComputerCountdownTicks - 1);
    EXPECT_TRUE(state.diceArmed);
    EXPECT_EQ(state.countdown, 0);
    Tick();
    EXPECT_FALSE(state.diceArmed);
    EXPECT_EQ(host.dieFaces.back(), state.dice);
    Settle();
    EXPECT_NE(state.players[1].figures[1], 52);
}

TEST_F(TurnEngineTest, DiceAcceptsOneRollAndAnimatesFourHundredMilliseconds) {
    Settle();
    const std::int64_t before = host.TickCount();
    DiceClick(ctx, 0, 0);
    const int rolled = state.dice;
    EXPECT_GE(rolled, 1);
    EXPECT_LE(rolled, 6);
    EXPECT_EQ(host.dieFaces.back(), rolled);
    EXPECT_GT(host.TickCount() - before, 800);
    EXPECT_FALSE(host.diceDialogOpen);
    EXPECT_EQ(state.phase, P::Rolled);
    host.dieFaces.clear();
    DiceClick(ctx, 0, 0);
    EXPECT_TRUE(host.dieFaces.empty());
    EXPECT_EQ(state.dice, rolled);
}

TEST_F(TurnEngineTest, ReceivedRollsAreCheckedAndNotAnnouncedAgain) {
    state.netMode = NetMode::Client;
    EXPECT_FALSE(ReceiveRoll(ctx, 7));
    EXPECT_FALSE(ReceiveRoll(ctx, 0));
    state.diceArmed = true;
    EXPECT_TRUE(ReceiveRoll(ctx, 4));
    EXPECT_EQ(state.dice, 4);
    EXPECT_FALSE(state.diceArmed); // offered again only at the next turn start
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].code, 74);
    EXPECT_TRUE(host.sent[0].toLeader);
}

TEST_F(TurnEngineTest, NothingHappensWhileNoGameRuns) {
    state.running = false;
    SetPhase(state, P::NextPlayer);
    Settle();
    EXPECT_EQ(state.currentPlayer, 1);
    EXPECT_EQ(state.phase, P::Idle);
}

TEST_F(TurnEngineTest, SeatNumbersOutsideTheTableAreLeftAlone) {
    for (int current : {0, 3, 9}) {
        state.currentPlayer = current;
        SetPhase(state, P::OfferRoll);
        state.diceArmed = true;
        Tick();
        DiceClick(ctx, 0, 0);
        AwaitMoveWith(3, ClickMode::Move);
        ClickField(1);
        EXPECT_TRUE(host.prompts.empty());
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(TurnEngineTest, ClientCopySendsItsAcknowledgementsToTheLeader) {
    state.netMode = NetMode::Client;
    state.localSeat = 1;
    state.players[2].isRemote = true;
    Place(1, {52, 53, 54, 55});
    auto codes = [&] {
        std::vector<int> sent;
        for (const auto& message : host.sent) {
            EXPECT_TRUE(message.toLeader);
            sent.push_back(message.code);
        }
        host.sent.clear();
        return sent;
    };
    Settle();
    EXPECT_EQ(codes(), std::vector<int>{78});       // once, however long it waits
    SetAllSeats(state, &PlayerSlot::ackTurn, true); // message 79
    Settle();
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
    DiceClick(ctx, 0, 0);
    EXPECT_EQ(codes(), (std::vector<int>{21, 74})); // the roll, then its acknowledgement
    StartRollDecision(ctx);                         // message 75
    Settle();
    EXPECT_EQ(codes(), std::vector<int>{76});
    SetAllSeats(state, &PlayerSlot::ackReady, true); // message 77
    ClickField(55);
    EXPECT_TRUE(state.moveDone);
    Settle();
    EXPECT_EQ(codes(), (std::vector<int>{61, 62}));
    EXPECT_EQ(state.phase, P::AwaitMove); // until the leader confirms with 63
    SetAllSeats(state, &PlayerSlot::ackMove, true);
    Settle();
    EXPECT_NE(state.phase, P::AwaitMove);
}

TEST_F(TurnEngineTest, NetworkLeaderWaitsForEveryTurnAcknowledgement) {
    state.netMode = NetMode::Leader;
    state.players[2].isRemote = true;
    Settle();
    EXPECT_EQ(state.phase, P::OfferRoll);
    EXPECT_TRUE(host.prompts.empty());
    state.players[2].ackTurn = true; // message 78
    Settle();
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
    EXPECT_FALSE(state.players[1].ackTurn);
}

TEST_F(TurnEngineTest, LeaderDecidesTheRollWhenItsOwnSeatsAreTheLastToSeeIt) {
    state.netMode = NetMode::Leader;
    state.players[2].isRemote = true;
    state.players[2].ackTurn = true;
    Settle();
    ASSERT_TRUE(state.diceArmed);
    auto allRollShown = [&] {
        return std::count_if(host.sent.begin(), host.sent.end(),
                             [](const auto& message) { return message.code == 75; });
    };

    // The remote copy's 74 arrived while the leader's die was still rolling.
    state.players[2].ackRoll = true;
    DiceClick(ctx, 0, 0);
    EXPECT_EQ(allRollShown(), 1);
    EXPECT_FALSE(state.players[1].ackRoll);
    EXPECT_FALSE(state.players[2].ackRoll);
    EXPECT_NE(state.phase, P::Rolled);
    EXPECT_NE(state.phase, P::Idle);
}

TEST_F(TurnEngineTest, LeaderWaitsForTheRemoteRollAcknowledgement) {
    state.netMode = NetMode::Leader;
    state.players[2].isRemote = true;
    state.players[2].ackTurn = true;
    Settle();
    DiceClick(ctx, 0, 0);
    Settle();
    EXPECT_TRUE(state.players[1].ackRoll);
    EXPECT_EQ(state.phase, P::Rolled);
    state.players[2].ackRoll = true; // message 74
    ConfirmRollIfAllShown(ctx);
    EXPECT_NE(state.phase, P::Rolled);
}

TEST_F(TurnEngineTest, LeaderSendsAllTurnReachedOnceWhenItsOwnSeatsCompleteIt) {
    state.netMode = NetMode::Leader;
    state.players[2].isRemote = true;
    auto allTurnReached = [&] {
        return std::count_if(host.sent.begin(), host.sent.end(), [](const auto& message) {
            return message.code == 79 && !message.toLeader;
        });
    };
    // The remote seat's 78 came before the leader reached the turn start.
    state.players[2].ackTurn = true;
    Settle();
    EXPECT_EQ(LastPrompt(), "Anna darf nun würfeln...");
    EXPECT_EQ(allTurnReached(), 1);

    // The leader waits first; the 78 completing it is answered by the protocol side, not here.
    host.sent.clear();
    state.rollAttempt = 0;
    SetPhase(state, P::OfferRoll);
    Settle();
    EXPECT_EQ(state.phase, P::OfferRoll);
    state.players[2].ackTurn = true;
    Settle();
    EXPECT_EQ(allTurnReached(), 0);
}

// Stands for a host that forwards every kind of send to the network.
class ForwardingHost : public HeadlessHost {
public:
    std::vector<int> forwarded;
    void SendToAllRemote(int code) override {
        forwarded.push_back(code);
        HeadlessHost::SendToAllRemote(code);
    }
    void SendTextToAllRemote(int code, const std::string& text) override {
        forwarded.push_back(code);
        HeadlessHost::SendTextToAllRemote(code, text);
    }
    void SendToLeader(int code) override {
        forwarded.push_back(code);
        HeadlessHost::SendToLeader(code);
    }
    void SendTextToLeader(int code, const std::string& text) override {
        forwarded.push_back(code);
        HeadlessHost::SendTextToLeader(code, text);
    }
};

TEST(HeadlessHostTest, EverySendGoesOutOnce) {
    ForwardingHost host;
    host.SendToAllRemote(79);
    host.SendTextToAllRemote(21, "4");
    host.SendToLeader(78);
    host.SendTextToLeader(61, "12");
    EXPECT_EQ(host.forwarded, (std::vector<int>{79, 21, 78, 61}));
    ASSERT_EQ(host.sent.size(), 4u);
    EXPECT_FALSE(host.sent[0].toLeader);
    EXPECT_EQ(host.sent[1].text, "4");
    EXPECT_TRUE(host.sent[2].toLeader);
    EXPECT_EQ(host.sent[3].text, "12");
}

} // namespace
