/*
 * Drives the turn engine through single turns of a two-player classic game and compares prompts,
 * phases, figures and network sends. A test places figures or sets state_ directly, settles so
 * that the engine carries on, feeds in a roll or a field click, and settles again before reading
 * what host_ has collected. The network tests play the other side themselves by setting
 * acknowledgement flags as a message would. The last test checks the headless host from which the
 * sends are read.
 */
#include "game/core/Dice.h"
#include "game/core/NetSync.h"
#include "tests/core/CoreFixture.h"

#include <algorithm>

using namespace zorbel;
using P = zorbel::core::TurnPhase;

namespace {

class TurnEngineTest : public CoreFixture {
protected:
    // Each TEST_F begins with a fresh classic game of two; seat 1 is Anna, whose start field is
    // 49, and seat 2 is Bert.
    void SetUp() override { start(zorbel::core::Variant::Classic, 2); }
};

TEST_F(TurnEngineTest, TurnWithoutASixRunsTheUsualPhases) {
    // No figure is at home, so neither Enter nor ThreeRolls appears among the phases below.
    place(1, {52, 53, 54, 55});
    settle();
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
    EXPECT_TRUE(host_.diceDialogOpen);
    roll(3);
    settle();
    EXPECT_EQ(lastPrompt(), "Du darfst jetzt 3 Schritte ziehen, Anna!");
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Move);
    clickField(55);
    settle();
    // Runs from the first prompt to the next player's; TurnEnd leads on to NextPlayer because a 3
    // earns no second roll.
    const std::vector<P> expected = {P::OfferRoll,    P::Rolled,     P::StartFree,
                                     P::ChooseFigure, P::AwaitMove,  P::AfterMove,
                                     P::TurnEnd,      P::NextPlayer, P::OfferRoll};
    EXPECT_EQ(handled_, expected);
    EXPECT_EQ(state_.currentPlayer, 2);
    EXPECT_EQ(host_.markedSeat, 2);
    EXPECT_EQ(lastPrompt(), "Bert darf nun würfeln...");
}

TEST_F(TurnEngineTest, OneStepPromptIsSingular) {
    place(1, {52, 53, 54, 55});
    settle();
    roll(1);
    settle();
    EXPECT_EQ(lastPrompt(), "Du darfst jetzt einen Schritt ziehen, Anna!");
}

TEST_F(TurnEngineTest, AllAtHomeWithoutASixGetsThreeRolls) {
    const char* const prompts[] = {"Anna darf nun würfeln...", "Anna darf erneut würfeln...",
                                   "Anna darf NOCHMAL würfeln!"};
    // Each attempt has a prompt of its own, and a 5 brings no figure out.
    for (const char* prompt : prompts) {
        settle();
        EXPECT_EQ(lastPrompt(), prompt);
        roll(5);
        settle();
    }
    const std::vector<std::string> lastPrompts(host_.prompts.end() - 2, host_.prompts.end());
    EXPECT_EQ(lastPrompts, (std::vector<std::string>{"Du kannst leider keine Figur setzen, Anna!",
                                                     "Bert darf nun würfeln..."}));
    EXPECT_EQ(host_.sounds.back(), 2);
    // The same six phases three times over; only after the third Retry does the seat change.
    const std::vector<P> expected = {P::OfferRoll,  P::Rolled, P::StartFree,  P::Enter,
                                     P::ThreeRolls, P::Retry,  P::OfferRoll,  P::Rolled,
                                     P::StartFree,  P::Enter,  P::ThreeRolls, P::Retry,
                                     P::OfferRoll,  P::Rolled, P::StartFree,  P::Enter,
                                     P::ThreeRolls, P::Retry,  P::NextPlayer, P::OfferRoll};
    EXPECT_EQ(handled_, expected);
    EXPECT_EQ(state_.currentPlayer, 2);
    EXPECT_EQ(state_.rollAttempt, 0);
}

TEST_F(TurnEngineTest, ASixAtTheThirdAttemptKeepsTheAttemptCount) {
    settle();
    roll(2);
    settle();
    roll(2);
    settle();
    roll(6);
    settle();
    EXPECT_EQ(lastPrompt(), "Du musst eine neue Figur setzen, Anna!");
    // Home field 4 holds figure 4, which comes out on the start field 49.
    clickField(4);
    EXPECT_EQ(state_.players[1].figures[4], 49);
    settle();
    // The prompt is still that of the third attempt, not of the first.
    EXPECT_EQ(lastPrompt(), "Anna darf NOCHMAL würfeln!");
    EXPECT_EQ(state_.currentPlayer, 1);
}

TEST_F(TurnEngineTest, ASixWithoutAMoveStillRollsAgain) {
    place(1, {57, 58, 59, 60});
    // All four stand in the goal, yet place 0 keeps the seat in play, so the six finds nothing to
    // move.
    state_.players[1].place = 0;
    place(2, {5, 6, 7, 8});
    state_.dice = 6;
    state_.diceArmed = false;
    // Starts right after a roll of 6, without offering one, so the message about the missing move
    // is the first prompt.
    setPhase(state_, P::Rolled);
    settle();
    EXPECT_EQ(host_.prompts[0], "Ohh! Anna, Du kannst keine Figur setzen!");
    settle();
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, StartFieldMustBeClearedWhenItsTargetIsFree) {
    // The target 49 + 6 = 55 is free, and clearing comes first even though three figures wait at
    // home for a six.
    place(1, {49, 2, 3, 4});
    settle();
    roll(6);
    settle();
    EXPECT_EQ(lastPrompt(), "Räume das Startfeld, Anna!");
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::ClearStart);
    clickField(49);
    EXPECT_EQ(state_.players[1].figures[1], 55);
    settle();
    EXPECT_EQ(state_.currentPlayer, 1); // a six: the same player again
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, BlockedStartFigureLetsAnotherFigureMoveAndNoneComesOut) {
    // Figure 1 is blocked by figure 2 on 49 + 6 = 55. With the start still held, the six goes to
    // an ordinary move.
    place(1, {49, 55, 3, 4});
    settle();
    roll(6);
    settle();
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Move);
    EXPECT_EQ(lastPrompt(), "Du darfst jetzt 6 Schritte ziehen, Anna!");
}

TEST_F(TurnEngineTest, EnteringCapturesAnOpponentOnTheStartField) {
    // The opponent's figure 1 stands on seat 1's start; it goes back to its home field 5, and the
    // capture is counted for its owner.
    place(2, {49, 6, 7, 8});
    settle();
    roll(6);
    settle();
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Enter);
    clickField(2);
    EXPECT_EQ(state_.players[1].figures[2], 49);
    EXPECT_EQ(state_.players[2].figures[1], 5);
    EXPECT_EQ(state_.timesCaptured[2], 1);
    settle();
    EXPECT_EQ(state_.phase, P::Idle); // waiting for the roll of the same player
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, FinishedPlayerIsSkippedWithoutDiceDialog) {
    // Place 1 marks seat 2 as finished, so play comes back to seat 1. A dialog opened for seat 2
    // on the way would make the count rise by 2.
    state_.players[2].place = 1;
    place(1, {52, 53, 54, 55});
    settle();
    roll(2);
    settle();
    clickField(55);
    const int openings = host_.diceDialogOpenings;
    settle();
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(host_.diceDialogOpenings, openings + 1);
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, BlinkingOnceEndsAfterTwoIntervals) {
    rules_.blinkMode = 2;
    place(1, {52, 1, 2, 3});
    settle();
    roll(3);
    settle();
    ASSERT_EQ(state_.phase, P::AwaitMove);
    bool sawEnd = false;
    for (int i = 0; i < 100; ++i) {
        tick();
        const std::int64_t t = host_.tickCount() - state_.blinkStart;
        SCOPED_TRACE(t);
        // Bob 1 in the first interval, 2 in the second, at rest from 800 ms on.
        const int expected = t >= 800 ? 0 : (t <= 400 ? 1 : 2);
        EXPECT_EQ(host_.hops[1][1], expected);
        EXPECT_EQ(host_.hops[1][2], 0); // home figures cannot be clicked now
        sawEnd = sawEnd || t == 800;
    }
    // Proves that the loop reached the end of the blinking; otherwise the check for rest might
    // never have run.
    EXPECT_TRUE(sawEnd);
}

TEST_F(TurnEngineTest, ZeroBlinkIntervalFallsBackToTheDefault) {
    rules_.blinkInterval = 0;
    place(1, {52, 1, 2, 3});
    settle();
    roll(3);
    settle();
    EXPECT_EQ(host_.hops[1][1], 1);
}

TEST_F(TurnEngineTest, ComputerRollsAfterItsCountdownAndClicksAtOnce) {
    state_.players[1].isComputer = true;
    place(1, {52, 1, 2, 3});
    tick(); // the prompt, and the first step of the countdown
    EXPECT_EQ(state_.phase, P::ComputerRoll);
    diceClick(ctx_, 0, 0); // the roll key does nothing for a computer
    EXPECT_TRUE(state_.diceArmed);
    // The first tick has already taken one step. With a countdown of 5, say, four more reach 0
    // with the die still armed, and the sixth tick in all rolls it.
    tick(zorbel::core::kComputerCountdownTicks - 1);
    EXPECT_TRUE(state_.diceArmed);
    EXPECT_EQ(state_.countdown, 0);
    tick();
    EXPECT_FALSE(state_.diceArmed);
    EXPECT_EQ(host_.dieFaces.back(), state_.dice);
    settle();
    EXPECT_NE(state_.players[1].figures[1], 52);
}

TEST_F(TurnEngineTest, DiceAcceptsOneRollAndAnimatesFourHundredMilliseconds) {
    settle();
    const std::int64_t before = host_.tickCount();
    // The click returns only after the whole roll has been shown, so the clock has moved on and
    // the phase is set.
    diceClick(ctx_, 0, 0);
    const int rolled = state_.dice;
    EXPECT_GE(rolled, 1);
    EXPECT_LE(rolled, 6);
    EXPECT_EQ(host_.dieFaces.back(), rolled);
    EXPECT_GT(host_.tickCount() - before, 800);
    EXPECT_FALSE(host_.diceDialogOpen);
    EXPECT_EQ(state_.phase, P::Rolled);
    host_.dieFaces.clear();
    // A second click finds the die no longer armed; the cleared list shows that no face was drawn
    // for it.
    diceClick(ctx_, 0, 0);
    EXPECT_TRUE(host_.dieFaces.empty());
    EXPECT_EQ(state_.dice, rolled);
}

TEST_F(TurnEngineTest, ReceivedRollsAreCheckedAndNotAnnouncedAgain) {
    state_.netMode = zorbel::core::NetMode::Client;
    // 7 and 0 lie outside 1 to 6 and are refused. The 4 is taken but not sent on: the one message
    // is the acknowledgement 74.
    EXPECT_FALSE(receiveRoll(ctx_, 7));
    EXPECT_FALSE(receiveRoll(ctx_, 0));
    state_.diceArmed = true;
    EXPECT_TRUE(receiveRoll(ctx_, 4));
    EXPECT_EQ(state_.dice, 4);
    EXPECT_FALSE(state_.diceArmed); // offered again only at the next turn start
    ASSERT_EQ(host_.sent.size(), 1u);
    EXPECT_EQ(host_.sent[0].code, 74);
    EXPECT_TRUE(host_.sent[0].toLeader);
}

TEST_F(TurnEngineTest, NothingHappensWhileNoGameRuns) {
    state_.running = false;
    // The pending phase falls back to Idle and the seat stays, as nothing advances without a
    // running game.
    setPhase(state_, P::NextPlayer);
    settle();
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(state_.phase, P::Idle);
}

TEST_F(TurnEngineTest, SeatNumbersOutsideTheTableAreLeftAlone) {
    // Seat 3 is the first past the two taken, 0 the one below them. The prompt, the die and the
    // click are each tried, and none may say anything.
    for (int current : {0, 3, 9}) {
        state_.currentPlayer = current;
        setPhase(state_, P::OfferRoll);
        state_.diceArmed = true;
        tick();
        diceClick(ctx_, 0, 0);
        awaitMoveWith(3, zorbel::core::ClickMode::Move);
        clickField(1);
        EXPECT_TRUE(host_.prompts.empty());
        EXPECT_TRUE(host_.messages.empty());
    }
}

TEST_F(TurnEngineTest, ClientCopySendsItsAcknowledgementsToTheLeader) {
    state_.netMode = zorbel::core::NetMode::Client;
    state_.localSeat = 1;
    state_.players[2].isRemote = true;
    place(1, {52, 53, 54, 55});
    // Hands out the codes sent since the last call and empties the list, so each check below
    // covers one step of the exchange.
    auto codes = [&] {
        std::vector<int> sent;
        for (const auto& message : host_.sent) {
            EXPECT_TRUE(message.toLeader);
            sent.push_back(message.code);
        }
        host_.sent.clear();
        return sent;
    };
    settle();
    EXPECT_EQ(codes(), std::vector<int>{78});                      // once, however long it waits
    setAllSeats(state_, &zorbel::core::PlayerSlot::ackTurn, true); // message 79
    settle();
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
    diceClick(ctx_, 0, 0);
    EXPECT_EQ(codes(), (std::vector<int>{21, 74})); // the roll, then its acknowledgement
    startRollDecision(ctx_);                        // message 75
    settle();
    EXPECT_EQ(codes(), std::vector<int>{76});
    setAllSeats(state_, &zorbel::core::PlayerSlot::ackReady, true); // message 77
    clickField(55);
    EXPECT_TRUE(state_.moveDone);
    settle();
    EXPECT_EQ(codes(), (std::vector<int>{61, 62}));
    EXPECT_EQ(state_.phase, P::AwaitMove); // until the leader confirms with 63
    setAllSeats(state_, &zorbel::core::PlayerSlot::ackMove, true);
    settle();
    EXPECT_NE(state_.phase, P::AwaitMove);
}

TEST_F(TurnEngineTest, NetworkLeaderWaitsForEveryTurnAcknowledgement) {
    state_.netMode = zorbel::core::NetMode::Leader;
    state_.players[2].isRemote = true;
    settle();
    EXPECT_EQ(state_.phase, P::OfferRoll);
    EXPECT_TRUE(host_.prompts.empty());
    state_.players[2].ackTurn = true; // message 78
    settle();
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
    // The leader's own flag is cleared once used, so the next turn start waits anew.
    EXPECT_FALSE(state_.players[1].ackTurn);
}

TEST_F(TurnEngineTest, LeaderDecidesTheRollWhenItsOwnSeatsAreTheLastToSeeIt) {
    state_.netMode = zorbel::core::NetMode::Leader;
    state_.players[2].isRemote = true;
    state_.players[2].ackTurn = true;
    settle();
    ASSERT_TRUE(state_.diceArmed);
    auto allRollShown = [&] {
        return std::count_if(host_.sent.begin(), host_.sent.end(),
                             [](const auto& message) { return message.code == 75; });
    };

    // The remote copy's 74 arrived while the leader's die was still rolling.
    state_.players[2].ackRoll = true;
    // The leader's own acknowledgement completes the set inside this click, so 75 goes out there,
    // once, and the flags are cleared. The phase has moved past Rolled without falling to Idle.
    diceClick(ctx_, 0, 0);
    EXPECT_EQ(allRollShown(), 1);
    EXPECT_FALSE(state_.players[1].ackRoll);
    EXPECT_FALSE(state_.players[2].ackRoll);
    EXPECT_NE(state_.phase, P::Rolled);
    EXPECT_NE(state_.phase, P::Idle);
}

TEST_F(TurnEngineTest, LeaderWaitsForTheRemoteRollAcknowledgement) {
    state_.netMode = zorbel::core::NetMode::Leader;
    state_.players[2].isRemote = true;
    state_.players[2].ackTurn = true;
    settle();
    diceClick(ctx_, 0, 0);
    settle();
    EXPECT_TRUE(state_.players[1].ackRoll);
    // The leader's seat has confirmed, but Rolled holds until the remote one does too.
    EXPECT_EQ(state_.phase, P::Rolled);
    state_.players[2].ackRoll = true; // message 74
    confirmRollIfAllShown(ctx_);
    EXPECT_NE(state_.phase, P::Rolled);
}

TEST_F(TurnEngineTest, LeaderSendsAllTurnReachedOnceWhenItsOwnSeatsCompleteIt) {
    state_.netMode = zorbel::core::NetMode::Leader;
    state_.players[2].isRemote = true;
    auto allTurnReached = [&] {
        return std::count_if(host_.sent.begin(), host_.sent.end(), [](const auto& message) {
            return message.code == 79 && !message.toLeader;
        });
    };
    // The remote seat's 78 came before the leader reached the turn start.
    state_.players[2].ackTurn = true;
    settle();
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
    EXPECT_EQ(allTurnReached(), 1);

    // The leader waits first; the 78 completing it is answered by the protocol side, not here.
    host_.sent.clear();
    // Puts the game back at a turn start with no acknowledgement left, so that this time the
    // leader is the one that waits.
    state_.rollAttempt = 0;
    setPhase(state_, P::OfferRoll);
    settle();
    EXPECT_EQ(state_.phase, P::OfferRoll);
    state_.players[2].ackTurn = true;
    settle();
    EXPECT_EQ(allTurnReached(), 0);
}

// Stands for a host that forwards every kind of send to the network.
class ForwardingHost : public zorbel::core::HeadlessHost {
public:
    // Codes in the order the overrides see them. If a base send called another virtual send, one
    // call would leave two codes here.
    std::vector<int> forwarded;
    void sendToAllRemote(int code) override {
        forwarded.push_back(code);
        HeadlessHost::sendToAllRemote(code);
    }
    void sendTextToAllRemote(int code, const std::string& text) override {
        forwarded.push_back(code);
        HeadlessHost::sendTextToAllRemote(code, text);
    }
    void sendToLeader(int code) override {
        forwarded.push_back(code);
        HeadlessHost::sendToLeader(code);
    }
    void sendTextToLeader(int code, const std::string& text) override {
        forwarded.push_back(code);
        HeadlessHost::sendTextToLeader(code, text);
    }
};

TEST(HeadlessHostTest, EverySendGoesOutOnce) {
    ForwardingHost host;
    host.sendToAllRemote(79);
    host.sendTextToAllRemote(21, "4");
    host.sendToLeader(78);
    host.sendTextToLeader(61, "12");
    // Both lists are checked: forwarded for doubled calls, sent for direction, text and order.
    EXPECT_EQ(host.forwarded, (std::vector<int>{79, 21, 78, 61}));
    ASSERT_EQ(host.sent.size(), 4u);
    EXPECT_FALSE(host.sent[0].toLeader);
    EXPECT_EQ(host.sent[1].text, "4");
    EXPECT_TRUE(host.sent[2].toLeader);
    EXPECT_EQ(host.sent[3].text, "12");
}

} // namespace
