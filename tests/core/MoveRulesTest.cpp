/*
 * Pins down the move rules on small hand-placed boards: where a roll leads, which figures may go
 * there, what a capture or a jump changes, and which clicks or reported moves are refused. The
 * tests mostly place figures, set a die value and click mode, send a click or a reported move into
 * the session, then read the game state and the recorded log. The last test needs no session: it
 * fills a bare state and asks about repeated rolls under different rule switches.
 */
#include "tests/core/CoreFixture.h"

using namespace zorbel;

namespace {

// Classic: colour 1 starts on 49 and turns into its goal 57..60 after 48; colour 2 starts on
// 19 and has its home fields 5..8.
class MoveRulesTest : public CoreFixture {
protected:
    void SetUp() override { start(zorbel::core::Variant::Classic, 2); }
};

// The arguments after the state are field, roll and colour. From 49 a three passes 50 and 51,
// though both are taken, and ends on 52. From 47 a two uses one step for 48 and one for the first
// goal field, 57. Colour 2 turns off before its start 19, so 18 plus one gives 61.
TEST_F(MoveRulesTest, TargetFieldJumpsOnTheTrackButNotInTheGoal) {
    place(1, {49, 50, 1, 2});
    place(2, {51, 5, 6, 7});
    EXPECT_EQ(targetField(state_, 49, 3, 1), 52);
    EXPECT_EQ(targetField(state_, 47, 2, 1), 57);
    EXPECT_EQ(targetField(state_, 18, 1, 2), 61);
    // In the goal an occupied field blocks: 57 plus two would pass the own figure on 58, so the
    // answer is 0, meaning no target. 58 plus two reaches 60, the last goal field, and a three
    // would overshoot it. Field 0 has no target either.
    place(1, {57, 58, 1, 2});
    EXPECT_EQ(targetField(state_, 57, 2, 1), 0);
    EXPECT_EQ(targetField(state_, 58, 2, 1), 60);
    EXPECT_EQ(targetField(state_, 58, 3, 1), 0);
    EXPECT_EQ(targetField(state_, 0, 1, 1), 0);
}

TEST_F(MoveRulesTest, CanMoveMayLandOnAnOpponentButNotOnAnOwnFigure) {
    place(1, {49, 52, 1, 2});
    place(2, {55, 5, 6, 7});
    // With a three, figure 1 would land on its own figure 2 (49 to 52), figure 2 may take the
    // opponent on 55, and figure 3 is still at home.
    state_.dice = 3;
    EXPECT_FALSE(canMove(state_, 1));
    EXPECT_TRUE(canMove(state_, 2));
    EXPECT_FALSE(canMove(state_, 3));
    // With a six, figure 1 itself reaches the opponent on 55. Besides the figure's number, the
    // test expects the victim's seat in the state afterwards, so the Pusten data belongs to this
    // check too.
    state_.dice = 6;
    EXPECT_TRUE(canMove(state_, 1));
    EXPECT_EQ(capturingFigure(state_), 1);
    EXPECT_EQ(state_.pustenVictim, 2);
}

TEST_F(MoveRulesTest, CaptureSendsTheFigureToTheHighestFreeHomeField) {
    place(1, {17, 1, 2, 3});
    // Fields 5, 6 and 8 are taken, so the captured figure has to go to 7. The four from 17 lands
    // exactly on 21.
    place(2, {21, 5, 6, 8});
    awaitMoveWith(4, zorbel::core::ClickMode::Move);
    clickField(17);
    EXPECT_EQ(state_.players[1].figures[1], 21);
    EXPECT_EQ(state_.players[2].figures[1], 7);
    EXPECT_EQ(state_.timesCaptured[2], 1);
    EXPECT_EQ(state_.players[1].points, 1);
    EXPECT_TRUE(state_.captureMade);
    EXPECT_TRUE(state_.moveDone);
    EXPECT_EQ(state_.clickMode, zorbel::core::ClickMode::Done);
    // The move makes other sounds as well, so the test looks for number 5 anywhere in the log
    // instead of comparing the whole list.
    EXPECT_NE(std::find(log_.sounds.begin(), log_.sounds.end(), 5), log_.sounds.end());
}

TEST_F(MoveRulesTest, JumpedFiguresStepAsideAndBack) {
    place(1, {17, 1, 2, 3});
    // The figure on 18 lies between 17 and the target 20. It must give way once, return once and
    // keep its field, and no step back may be left pending.
    place(2, {18, 5, 6, 7});
    awaitMoveWith(3, zorbel::core::ClickMode::Move);
    clickField(17);
    EXPECT_EQ(state_.players[1].figures[1], 20);
    EXPECT_EQ(state_.players[2].figures[1], 18);
    EXPECT_EQ(log_.sidesteps, 1);
    EXPECT_EQ(log_.stepBacks, 1);
    EXPECT_EQ(state_.stepBackCount, 0);
    EXPECT_EQ(state_.moveCounter, 3);
}

TEST_F(MoveRulesTest, RefusedClicksNameTheReason) {
    struct Case {
        zorbel::core::ClickMode mode;
        int field;
        const char* text;
    };
    const Case cases[] = {
        {zorbel::core::ClickMode::Move, 21, "Diese Figur gehört nicht DIR, sondern Bert!"},
        {zorbel::core::ClickMode::Move, 30, "Auf diesem Feld steht doch keine Figur, Anna!?"},
        {zorbel::core::ClickMode::Enter, 49, "Du musst eine neue Figur setzen, Anna!"},
        {zorbel::core::ClickMode::Move, 1, "Diese Figur kannst Du nicht setzen, Anna!"},
        {zorbel::core::ClickMode::Move, 25, "Diese Figur kannst Du nicht setzen, Anna!"},
        {zorbel::core::ClickMode::ClearStart, 25, "Du musst jetzt Dein Startfeld räumen, Anna!"},
    };
    // With the four used below, 25 leads to 29, which holds an own figure, so a click on 25 is
    // refused as immovable. The figure on 49 matters in the Enter and ClearStart cases.
    place(1, {49, 1, 25, 29});
    place(2, {21, 5, 6, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is shared by the cases, so it is emptied before each one; otherwise the count of
        // one refusal would fail from the second case on.
        log_.refusals.clear();
        log_.sounds.clear();
        awaitMoveWith(4, c.mode);
        clickField(c.field);
        ASSERT_EQ(log_.refusals.size(), 1u);
        EXPECT_EQ(log_.refusals[0], c.text);
        EXPECT_EQ(log_.sounds, std::vector<int>{1});
        // A refused click leaves the move open: the phase stays AwaitMove, so the player can click
        // again.
        EXPECT_FALSE(state_.moveDone);
        EXPECT_EQ(state_.phase, zorbel::core::TurnPhase::AwaitMove);
    }
}

TEST_F(MoveRulesTest, ClicksOutsideTheAwaitedMoveAreIgnoredSilently) {
    place(1, {49, 1, 2, 3});
    // A three would take the figure from 49 to 52, so an accepted click would show in its field.
    // The clicks below fail on the place, the phase, the click mode and the stopped game in turn.
    awaitMoveWith(3, zorbel::core::ClickMode::Move);
    session_.clickBoard(session_.person(), 512, 512); // no field
    state_.phase = zorbel::core::TurnPhase::Idle;
    clickField(49);
    awaitMoveWith(3, zorbel::core::ClickMode::Done);
    clickField(49);
    awaitMoveWith(3, zorbel::core::ClickMode::Move);
    state_.running = false;
    clickField(49);
    EXPECT_TRUE(log_.refusals.empty());
    EXPECT_EQ(state_.players[1].figures[1], 49);
}

// A seat played on another copy moves only by the moves that copy reports.
TEST_F(MoveRulesTest, SeatsOfOtherCopiesMoveOnlyByTheirReportedMoves) {
    zorbel::core::Participant otherCopy;
    // From here seat 1 belongs to another participant, so a local click must leave its figure
    // alone even though the move itself would be legal.
    session_.setParticipant(1, &otherCopy);
    place(1, {49, 1, 2, 3});
    awaitMoveWith(3, zorbel::core::ClickMode::Move);
    clickField(49);
    EXPECT_EQ(state_.players[1].figures[1], 49);
    EXPECT_FALSE(session_.moveAllowed(2, 1)); // not the current player
    EXPECT_FALSE(session_.moveAllowed(1, 7)); // no such figure
    session_.moveReceived(session_.person(), 1, 1);
    EXPECT_EQ(state_.players[1].figures[1], 49) << "only the seat's own copy reports its moves";
    session_.moveReceived(otherCopy, 1, 2); // a figure at home cannot move with a three
    EXPECT_EQ(state_.players[1].figures[2], 1);
    session_.moveReceived(otherCopy, 1, 1);
    EXPECT_EQ(state_.players[1].figures[1], 52);
    // One logged move shows that the rejected reports left no trace, and its flag marks it as
    // chosen elsewhere.
    ASSERT_EQ(log_.moves.size(), 1u);
    EXPECT_FALSE(log_.moves[0].here);
}

TEST_F(MoveRulesTest, MovesChosenHereSaySo) {
    place(1, {49, 1, 2, 3});
    awaitMoveWith(3, zorbel::core::ClickMode::Move);
    clickField(49);
    ASSERT_EQ(log_.moves.size(), 1u);
    EXPECT_EQ(log_.moves[0].player, 1);
    EXPECT_EQ(log_.moves[0].figure, 1);
    EXPECT_TRUE(log_.moves[0].here);
}

TEST(ThreeRollsTest, RepeatDependsOnTheRuleSwitches) {
    struct Case {
        const char* what;
        std::array<int, 4> fields;
        int dice;
        bool threeRolls, strict, expected;
    };
    // Strict wants goal figures packed at the inner end: 59 and 60 qualify, 58 and 60 do not,
    // although 58 plus two is blocked by 60. With 58 and 59 a two is stuck as well, but 60 is
    // empty. A movable figure rules out the repeat, as with 58 and a one.
    const Case cases[] = {
        {"all home", {1, 2, 3, 4}, 3, false, false, true},
        {"all home, strict", {1, 2, 3, 4}, 3, true, true, true},
        {"two stuck in goal, switch off", {1, 2, 59, 60}, 3, false, false, false},
        {"two stuck in goal", {1, 2, 59, 60}, 3, true, false, true},
        {"packed goal, strict", {1, 2, 59, 60}, 3, true, true, true},
        {"gap in goal, strict", {1, 2, 58, 60}, 2, true, true, false},
        {"gap in goal, not strict", {1, 2, 58, 60}, 2, true, false, true},
        {"goal not innermost, strict", {1, 2, 58, 59}, 2, true, true, false},
        {"figure on the track", {1, 2, 3, 30}, 3, true, false, false},
        {"movable goal figure", {1, 2, 3, 58}, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zorbel::core::GameState state;
        state.playerCount = 1;
        buildBoard(state.board, zorbel::core::Variant::Classic);
        for (int f = 0; f < 4; ++f)
            state.players[1].figures[f + 1] = c.fields[f];
        state.dice = c.dice;
        zorbel::core::RuleSettings rules;
        rules.threeRolls = c.threeRolls;
        rules.strict = c.strict;
        EXPECT_EQ(mayRepeatRoll(state, rules), c.expected);
    }
}

} // namespace
