/*
 * Drives the turn rules of a two-seat game and checks phase, prompts, click mode and field numbers
 * after each step. A case usually puts figures on fields, lets the engine run with settle or tick,
 * injects a roll, lets it run again and then clicks a figure. The order matters, because a prompt
 * or click mode holds only once the phases before it have run. Cases read and sometimes overwrite
 * state_ directly, while log_ keeps what was announced on the way. Two cases hold the turn at sync
 * points with a scripted sync, and a separate table checks the hop of a blinking figure.
 */
#include "game/core/FigureBlink.h"
#include "tests/core/CoreFixture.h"

#include <algorithm>

using namespace zorbel;
using P = zorbel::core::TurnPhase;
using zorbel::core::SyncPoint;

namespace {

class TurnEngineTest : public CoreFixture {
protected:
    void SetUp() override { start(zorbel::core::Variant::Classic, 2); }
};

TEST_F(TurnEngineTest, TurnWithoutASixGoesToTheNextPlayer) {
    // With all four figures on the board, any roll can be played without a six. The list fills
    // figures from index 1, so the one on 55 is figures[4].
    place(1, {52, 53, 54, 55});
    settle();
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
    EXPECT_TRUE(log_.diceOpen);
    roll(3);
    settle();
    EXPECT_EQ(lastPrompt(), "Du darfst jetzt 3 Schritte ziehen, Anna!");
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Move);
    EXPECT_EQ(log_.figuresWanted, 1);
    // A click names the field the figure stands on, not the field it is to reach.
    clickField(55);
    settle();
    EXPECT_NE(state_.players[1].figures[4], 55);
    EXPECT_EQ(state_.currentPlayer, 2);
    EXPECT_EQ(log_.markedSeat, 2);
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
    // Each failed roll leads to another offer with its own wording, so the prompt also shows which
    // attempt is running.
    for (const char* prompt : prompts) {
        settle();
        EXPECT_EQ(lastPrompt(), prompt);
        roll(5);
        settle();
    }
    // After the third 5 one settle runs through both the refusal and the next player's offer, so
    // two prompts have to be compared.
    const std::vector<std::string> lastPrompts(log_.prompts.end() - 2, log_.prompts.end());
    EXPECT_EQ(lastPrompts, (std::vector<std::string>{"Du kannst leider keine Figur setzen, Anna!",
                                                     "Bert darf nun würfeln..."}));
    EXPECT_EQ(log_.sounds.back(), 2);
    EXPECT_EQ(state_.currentPlayer, 2);
    EXPECT_EQ(state_.rollAttempt, 0);
}

TEST_F(TurnEngineTest, GivingUpPausesOneAndAHalfSeconds) {
    place(1, {57, 58, 59, 60});
    place(2, {5, 6, 7, 8});
    settle();
    roll(2);
    // Taken after the roll, so that the time for showing the die does not count. The two ticks
    // then account for the 20 and the notice for the 1500.
    const std::int64_t before = clock_.now();
    tick(); // the decision on the roll
    tick(); // the move it does not allow
    EXPECT_EQ(lastPrompt(), "Ohh! Anna, Du kannst keine Figur setzen!");
    EXPECT_EQ(clock_.now() - before, 20 + 1500);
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
    // Field 4 is the home field of figure 4, which comes out on 49, the start field of seat 1.
    clickField(4);
    EXPECT_EQ(state_.players[1].figures[4], 49);
    settle();
    // This is the wording of the third attempt. A count reset by the six would have given "Anna
    // darf nun würfeln..." instead.
    EXPECT_EQ(lastPrompt(), "Anna darf NOCHMAL würfeln!");
    EXPECT_EQ(state_.currentPlayer, 1);
}

TEST_F(TurnEngineTest, ASixWithoutAMoveStillRollsAgain) {
    place(1, {57, 58, 59, 60});
    state_.players[1].place = 0;
    place(2, {5, 6, 7, 8});
    // Builds the situation right after a six by hand and enters at Rolled; the dice are disarmed
    // because that roll has already been used.
    state_.dice = 6;
    state_.diceArmed = false;
    setPhase(state_, P::Rolled);
    settle();
    // The first prompt is checked, not the last, since a later one may already offer the next
    // roll.
    EXPECT_EQ(log_.prompts[0], "Ohh! Anna, Du kannst keine Figur setzen!");
    settle();
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, StartFieldMustBeClearedWhenItsTargetIsFree) {
    // 49 + 6 = 55 is free, so the figure on the start field has to go first, although three others
    // at home could use the six.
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
    // Here 49 + 6 = 55 holds an own figure, so the start figure is stuck, and while it stands on
    // 49 no other can enter. The rule to clear the start field gives way to an ordinary move.
    place(1, {49, 55, 3, 4});
    settle();
    roll(6);
    settle();
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Move);
    EXPECT_EQ(lastPrompt(), "Du darfst jetzt 6 Schritte ziehen, Anna!");
}

TEST_F(TurnEngineTest, EnteringCapturesAnOpponentOnTheStartField) {
    place(2, {49, 6, 7, 8});
    settle();
    roll(6);
    settle();
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Enter);
    clickField(2);
    EXPECT_EQ(state_.players[1].figures[2], 49);
    // The captured figure returns to its own home field, 5 for the first figure of seat 2. The
    // capture is counted under the seat that lost the figure.
    EXPECT_EQ(state_.players[2].figures[1], 5);
    EXPECT_EQ(state_.timesCaptured[2], 1);
    settle();
    EXPECT_EQ(state_.phase, P::Idle); // waiting for the roll of the same player
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, FinishedPlayerIsSkippedWithoutDiceDialog) {
    // Any place other than 0 marks a player as finished, so seat 2 takes no more turns.
    state_.players[2].place = 1;
    place(1, {52, 53, 54, 55});
    settle();
    roll(2);
    settle();
    clickField(55);
    // Read before the turn passes on. Exactly one more opening means that only Anna was offered
    // the dice; an offer to the finished seat would make it two.
    const int openings = log_.diceOpenings;
    settle();
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(log_.diceOpenings, openings + 1);
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");
}

TEST_F(TurnEngineTest, ComputerRollsAfterItsThinkingTimeAndClicksAtOnce) {
    state_.players[1].isComputer = true;
    place(1, {52, 1, 2, 3});
    tick(); // the prompt, and the first tick of thinking
    EXPECT_TRUE(state_.diceArmed);
    session_.roll(session_.person()); // nobody but the computer rolls for it
    EXPECT_TRUE(state_.diceArmed);
    // The tick that shows the prompt already counts as thinking. After it, kThinkingTicks - 1 more
    // leave the dice armed, and the next one rolls.
    tick(zorbel::core::ComputerParticipant::kThinkingTicks - 1);
    EXPECT_TRUE(state_.diceArmed);
    tick();
    EXPECT_FALSE(state_.diceArmed);
    EXPECT_EQ(log_.dieFaces.back(), state_.dice);
    settle();
    EXPECT_NE(state_.players[1].figures[1], 52);
}

TEST_F(TurnEngineTest, DiceAcceptsOneRollAndShowsItForAWhile) {
    settle();
    const std::int64_t before = clock_.now();
    session_.roll(session_.person());
    const int rolled = state_.dice;
    EXPECT_GE(rolled, 1);
    EXPECT_LE(rolled, 6);
    ASSERT_EQ(log_.dieFaces.size(), 12u);
    EXPECT_EQ(log_.dieFaces.back(), rolled);
    // Twelve faces of 40 each and a final 400 make 880, all of it spent inside the one call to
    // roll.
    EXPECT_EQ(clock_.now() - before, 12 * 40 + 400);
    EXPECT_FALSE(log_.diceOpen);
    EXPECT_EQ(state_.phase, P::Rolled);
    ASSERT_EQ(log_.rolls.size(), 1u);
    EXPECT_TRUE(log_.rolls[0].here);
    // The first roll disarmed the dice, so a second one changes neither the faces shown nor the
    // value.
    session_.roll(session_.person());
    EXPECT_EQ(log_.dieFaces.size(), 12u);
    EXPECT_EQ(state_.dice, rolled);
}

TEST_F(TurnEngineTest, ReceivedRollsAreCheckedAndNotMadeHere) {
    settle();
    // Values outside 1 to 6 are dropped without using up the offer, which is why the 4 afterwards
    // is still accepted.
    session_.rollReceived(session_.person(), 7);
    session_.rollReceived(session_.person(), 0);
    EXPECT_TRUE(log_.rolls.empty());
    session_.rollReceived(session_.person(), 4);
    EXPECT_EQ(state_.dice, 4);
    EXPECT_FALSE(state_.diceArmed); // offered again only at the next turn start
    ASSERT_EQ(log_.rolls.size(), 1u);
    EXPECT_FALSE(log_.rolls[0].here);
}

TEST_F(TurnEngineTest, NothingHappensWhileNoGameRuns) {
    state_.running = false;
    // NextPlayer would normally pass the turn to seat 2; without a running game the phase falls
    // back to Idle and the seat stays.
    setPhase(state_, P::NextPlayer);
    settle();
    EXPECT_EQ(state_.currentPlayer, 1);
    EXPECT_EQ(state_.phase, P::Idle);
}

// A game stopped while its turn start waits for the other copies (its leader gone, say) goes
// no further once it plays alone again: no roll is offered for it.
TEST_F(TurnEngineTest, AStoppedGameOffersNoRoll) {
    ScriptedSync sync;
    session_.setSync(&sync);
    settle();
    ASSERT_EQ(state_.phase, P::OfferRoll);
    session_.stop();
    // Without a sync nothing holds the turn start back any longer, so only the earlier stop keeps
    // the roll from being offered.
    session_.setSync(nullptr);
    settle();
    EXPECT_TRUE(log_.prompts.empty());
    EXPECT_EQ(log_.diceOpenings, 0);
    EXPECT_FALSE(state_.diceArmed);
}

TEST_F(TurnEngineTest, SeatNumbersOutsideTheTableAreLeftAlone) {
    // Only seats 1 and 2 are taken: 0 lies below them, 3 is the first one beyond, and 9 is far
    // outside.
    for (int current : {0, 3, 9}) {
        log_.prompts.clear();
        state_.currentPlayer = current;
        setPhase(state_, P::OfferRoll);
        state_.diceArmed = true;
        tick();
        session_.roll(session_.person());
        awaitMoveWith(3, zorbel::core::ClickMode::Move);
        clickField(1);
        EXPECT_TRUE(log_.prompts.empty());
        EXPECT_TRUE(log_.refusals.empty());
    }
}

// With other copies in play the rules wait at each point of a turn until every copy has come
// there; the network layer says when.
TEST_F(TurnEngineTest, EveryPointOfATurnWaitsForTheOtherCopies) {
    ScriptedSync sync;
    session_.setSync(&sync);
    place(1, {52, 53, 54, 55});
    settle();
    EXPECT_EQ(sync.reached.back(), SyncPoint::TurnStart);
    EXPECT_TRUE(log_.prompts.empty()) << "no roll before every copy is at the turn start";
    sync.everywhereAt[SyncPoint::TurnStart] = true;
    tick();
    EXPECT_EQ(sync.passed.back(), SyncPoint::TurnStart);
    EXPECT_EQ(lastPrompt(), "Anna darf nun würfeln...");

    session_.roll(session_.person());
    EXPECT_EQ(sync.reached.back(), SyncPoint::RollShown);
    settle();
    EXPECT_EQ(state_.phase, P::Rolled) << "the copies' acknowledgement decides, not the tick";
    sync.everywhereAt[SyncPoint::RollShown] = true;
    // The real roll gives a random face, so it is replaced before the acknowledgement lets the
    // rules read it.
    state_.dice = 3;
    session_.rollAcknowledged();
    EXPECT_EQ(sync.passed.back(), SyncPoint::RollShown);
    settle();
    EXPECT_EQ(lastPrompt(), "Du darfst jetzt 3 Schritte ziehen, Anna!");
    EXPECT_EQ(sync.reached.back(), SyncPoint::Ready);

    clickField(55);
    // An early click is ignored rather than refused, so the same click works once the other copies
    // are ready.
    EXPECT_FALSE(state_.moveDone) << "no click before every other copy is ready";
    EXPECT_TRUE(log_.refusals.empty());
    sync.everywhereAt[SyncPoint::Ready] = true;
    clickField(55);
    EXPECT_TRUE(state_.moveDone);
    EXPECT_EQ(sync.passed.back(), SyncPoint::Ready);
    settle();
    EXPECT_EQ(sync.reached.back(), SyncPoint::MoveShown);
    EXPECT_EQ(state_.phase, P::AwaitMove);
    sync.everywhereAt[SyncPoint::MoveShown] = true;
    settle();
    EXPECT_EQ(state_.currentPlayer, 2);
}

} // namespace

namespace {

TEST(FigureBlinkTest, BobsByTheSettingsAndTheTimeSinceTheChoiceWasAskedFor) {
    struct Case {
        int mode;
        int interval;
        std::int64_t elapsed;
        int hop;
    };
    // At interval 400 the hop is 1 up to and including 400, then 2 until 800, where a new cycle
    // starts: 9999 leaves 399 after twelve cycles, so 1. Mode 1 goes on without end, mode 2 stops
    // after two intervals, mode 3 after four, and mode 0 does not hop. An interval of 0 gives the
    // same values as 400 here, and a negative time counts as the start.
    const Case cases[] = {
        {1, 400, 0, 1},    {1, 400, 400, 1},  {1, 400, 401, 2}, {1, 400, 799, 2},
        {1, 400, 800, 1},  {1, 400, 9999, 1}, {2, 400, 799, 2}, {2, 400, 800, 0},
        {3, 400, 1599, 2}, {3, 400, 1600, 0}, {0, 400, 0, 0},   {1, 0, 401, 2},
        {1, 0, 399, 1},    {1, 400, -5, 1},   {2, 100, 150, 2}, {2, 100, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.interval) + " " +
                     std::to_string(c.elapsed));
        zorbel::core::RuleSettings rules;
        rules.blinkMode = c.mode;
        rules.blinkInterval = c.interval;
        EXPECT_EQ(zorbel::core::blinkHop(rules, c.elapsed), c.hop);
    }
}

} // namespace
