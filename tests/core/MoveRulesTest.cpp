#include "tests/core/CoreFixture.h"
#include "game/core/NetSync.h"

using namespace zorbel;

namespace {

// Classic: colour 1 starts on 49 and turns into its goal 57..60 after 48; colour 2 starts on
// 19 and has its home fields 5..8.
class MoveRulesTest : public CoreFixture {
protected:
    void SetUp() override { Start(Variant::Classic, 2); }
};

TEST_F(MoveRulesTest, TargetFieldJumpsOnTheTrackButNotInTheGoal) {
    Place(1, {49, 50, 1, 2});
    Place(2, {51, 5, 6, 7});
    EXPECT_EQ(TargetField(state, 49, 3, 1), 52);
    EXPECT_EQ(TargetField(state, 47, 2, 1), 57);
    EXPECT_EQ(TargetField(state, 18, 1, 2), 61);
    Place(1, {57, 58, 1, 2});
    EXPECT_EQ(TargetField(state, 57, 2, 1), 0);
    EXPECT_EQ(TargetField(state, 58, 2, 1), 60);
    EXPECT_EQ(TargetField(state, 58, 3, 1), 0);
    EXPECT_EQ(TargetField(state, 0, 1, 1), 0);
}

TEST_F(MoveRulesTest, CanMoveMayLandOnAnOpponentButNotOnAnOwnFigure) {
    Place(1, {49, 52, 1, 2});
    Place(2, {55, 5, 6, 7});
    state.dice = 3;
    EXPECT_FALSE(CanMove(state, 1));
    EXPECT_TRUE(CanMove(state, 2));
    EXPECT_FALSE(CanMove(state, 3));
    state.dice = 6;
    EXPECT_TRUE(CanMove(state, 1));
    EXPECT_EQ(CapturingFigure(state), 1);
    EXPECT_EQ(state.pustenVictim, 2);
}

TEST_F(MoveRulesTest, CaptureSendsTheFigureToTheHighestFreeHomeField) {
    Place(1, {17, 1, 2, 3});
    Place(2, {21, 5, 6, 8});
    AwaitMoveWith(4, ClickMode::Move);
    ClickField(17);
    EXPECT_EQ(state.players[1].figures[1], 21);
    EXPECT_EQ(state.players[2].figures[1], 7);
    EXPECT_EQ(state.timesCaptured[2], 1);
    EXPECT_EQ(state.players[1].points, 1);
    EXPECT_TRUE(state.captureMade);
    EXPECT_TRUE(state.moveDone);
    EXPECT_EQ(state.clickMode, ClickMode::Done);
    EXPECT_NE(std::find(host.sounds.begin(), host.sounds.end(), 5), host.sounds.end());
}

TEST_F(MoveRulesTest, JumpedFiguresStepAsideAndBack) {
    Place(1, {17, 1, 2, 3});
    Place(2, {18, 5, 6, 7});
    AwaitMoveWith(3, ClickMode::Move);
    ClickField(17);
    EXPECT_EQ(state.players[1].figures[1], 20);
    EXPECT_EQ(state.players[2].figures[1], 18);
    EXPECT_EQ(host.sidesteps, 1);
    EXPECT_EQ(host.stepBacks, 1);
    EXPECT_EQ(state.stepBackCount, 0);
    EXPECT_EQ(state.moveCounter, 3);
}

TEST_F(MoveRulesTest, RefusedClicksNameTheReason) {
    struct Case {
        ClickMode mode;
        int field;
        const char* text;
    };
    const Case cases[] = {
        {ClickMode::Move, 21, "Diese Figur gehört nicht DIR, sondern Bert!"},
        {ClickMode::Move, 30, "Auf diesem Feld steht doch keine Figur, Anna!?"},
        {ClickMode::Enter, 49, "Du musst eine neue Figur setzen, Anna!"},
        {ClickMode::Move, 1, "Diese Figur kannst Du nicht setzen, Anna!"},
        {ClickMode::Move, 25, "Diese Figur kannst Du nicht setzen, Anna!"},
        {ClickMode::ClearStart, 25, "Du musst jetzt Dein Startfeld räumen, Anna!"},
    };
    Place(1, {49, 1, 25, 29});
    Place(2, {21, 5, 6, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.messages.clear();
        host.sounds.clear();
        AwaitMoveWith(4, c.mode);
        ClickField(c.field);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.text);
        EXPECT_EQ(host.messages[0].caption, "Hinweis");
        EXPECT_EQ(host.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(host.sounds, std::vector<int>{1});
        EXPECT_FALSE(state.moveDone);
        EXPECT_EQ(state.phase, TurnPhase::AwaitMove);
    }
}

TEST_F(MoveRulesTest, ClicksOutsideTheAwaitedMoveAreIgnoredSilently) {
    Place(1, {49, 1, 2, 3});
    AwaitMoveWith(3, ClickMode::Move);
    BoardClick(ctx, ClickSource::Window, 512, 512); // no field
    state.phase = TurnPhase::Idle;
    ClickField(49);
    AwaitMoveWith(3, ClickMode::Done);
    ClickField(49);
    AwaitMoveWith(3, ClickMode::Move);
    state.running = false;
    ClickField(49);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.players[1].figures[1], 49);
}

TEST_F(MoveRulesTest, RemoteSeatsMoveOnlyByReplay) {
    Place(1, {49, 1, 2, 3});
    state.netMode = NetMode::Client;
    state.localSeat = 2;
    state.players[1].isRemote = true;
    state.players[2].ackReady = true;
    AwaitMoveWith(3, ClickMode::Move);
    ClickField(49);
    EXPECT_EQ(state.players[1].figures[1], 49);
    EXPECT_FALSE(ReplayMove(ctx, 2, 1)); // not the current player
    EXPECT_FALSE(ReplayMove(ctx, 1, 7)); // no such figure
    EXPECT_TRUE(ReplayMove(ctx, 1, 1));
    EXPECT_EQ(state.players[1].figures[1], 52);
    EXPECT_TRUE(host.sent.empty()); // a replay is not announced again
}

TEST_F(MoveRulesTest, MovesAreAnnouncedInNetworkGames) {
    Place(1, {49, 1, 2, 3});
    state.netMode = NetMode::Leader;
    state.players[2].isRemote = true;
    state.players[2].ackReady = false;
    AwaitMoveWith(3, ClickMode::Move);
    ClickField(49);
    EXPECT_EQ(state.players[1].figures[1], 49); // the other seat is not ready yet
    state.players[2].ackReady = true;
    ClickField(49);
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].code, kMsgMove);
    EXPECT_EQ(host.sent[0].text, "11");
    EXPECT_FALSE(host.sent[0].toLeader);
    EXPECT_FALSE(state.players[2].ackReady);
}

TEST(ThreeRollsTest, RepeatDependsOnTheRuleSwitches) {
    struct Case {
        const char* what;
        std::array<int, 4> fields;
        int dice;
        bool threeRolls, strict, expected;
    };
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
        GameState state;
        state.playerCount = 1;
        BuildBoard(state.board, Variant::Classic);
        for (int f = 0; f < 4; ++f)
            state.players[1].figures[f + 1] = c.fields[f];
        state.dice = c.dice;
        RuleSettings rules;
        rules.threeRolls = c.threeRolls;
        rules.strict = c.strict;
        EXPECT_EQ(MayRepeatRoll(state, rules), c.expected);
    }
}

} // namespace
