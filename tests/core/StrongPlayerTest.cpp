#include "game/core/StrongPlayer.h"

#include "game/core/ComputerPlayer.h"
#include "game/core/Figures.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"
#include "game/core/MoveRules.h"
#include "game/core/RacePosition.h"
#include "game/core/TurnEngine.h"

#include <gtest/gtest.h>
#include <string>

using namespace zorbel;

namespace {

// The engine's own move on a copy of the state: the click of the given mode on the field, then
// the Pusten check that follows an ordinary move.
GameState EngineMove(const GameState& before, int dice, ClickMode mode, int field,
                     const RuleSettings& rules) {
    GameState state = before;
    HeadlessHost host(false);
    GameRandom random(1);
    GameContext ctx{state, host, random, rules};
    state.dice = dice;
    state.clickMode = mode;
    state.phase = TurnPhase::AwaitMove;
    state.moveDone = false;
    state.captureMade = false;
    const int capturing = CapturingFigure(state);
    state.pustenFigure = mode == ClickMode::Move && capturing != -1 ? capturing : 0;
    BoardClick(ctx, ClickSource::Replay, state.board[field].x, state.board[field].y);
    EXPECT_TRUE(state.moveDone);
    if (mode == ClickMode::Move && rules.pusten)
        PustenCheck(ctx);
    return state;
}

std::string Differences(const RacePosition& got, const RacePosition& expected) {
    std::string text;
    for (int p = 1; p <= got.Players(); ++p) {
        for (int f = 1; f <= got.Figures(); ++f) {
            if (got.Progress(p, f) != expected.Progress(p, f))
                text += " player " + std::to_string(p) + " figure " + std::to_string(f) + ": " +
                        std::to_string(got.Progress(p, f)) + " instead of " +
                        std::to_string(expected.Progress(p, f));
        }
    }
    return text;
}

// Compares the compact rules with the engine's for every roll at one turn start.
void ExpectSameRules(const GameState& turnStart, const RuleSettings& rules) {
    const int me = turnStart.currentPlayer;
    const RacePosition race(turnStart);
    for (int dice = 1; dice <= 6; ++dice) {
        SCOPED_TRACE("dice " + std::to_string(dice));
        GameState state = turnStart;
        state.dice = dice;
        for (int f = 1; f <= state.board.figureCount; ++f)
            ASSERT_EQ(race.CanMove(me, f, dice), CanMove(state, f)) << "figure " << f;
        ASSERT_EQ(race.AnyMove(me, dice), AnyMove(state));
        ASSERT_EQ(race.CapturingFigure(me, dice), std::max(0, CapturingFigure(state)));
        ASSERT_EQ(race.StandardChoice(me, dice), std::max(0, ComputerChoice(state)));
        for (const bool threeRolls : {false, true}) {
            for (const bool strict : {false, true}) {
                RuleSettings variant = rules;
                variant.threeRolls = threeRolls;
                variant.strict = strict;
                ASSERT_EQ(race.MayRepeatRoll(me, dice, variant), MayRepeatRoll(state, variant));
            }
        }

        const bool home = AnyAtHome(state, me);
        if (home && OnOwnStartField(state, me)) {
            if (StartFigureCanMove(state)) {
                RacePosition expected = race;
                expected.ClearStart(me, dice);
                const GameState after = EngineMove(state, dice, ClickMode::ClearStart,
                                                   StartFieldOf(state.board, me), rules);
                ASSERT_EQ(Differences(RacePosition(after), expected), "") << "clearing the start";
            }
        } else if (home && dice == 6) {
            RacePosition expected = race;
            expected.Enter(me);
            const GameState after =
                EngineMove(state, dice, ClickMode::Enter, TakenHomeField(state, me), rules);
            ASSERT_EQ(Differences(RacePosition(after), expected), "") << "bringing one out";
        }
        for (int f = 1; f <= state.board.figureCount; ++f) {
            if (!CanMove(state, f))
                continue;
            RacePosition expected = race;
            expected.Move(me, f, dice, rules);
            const GameState after =
                EngineMove(state, dice, ClickMode::Move, state.players[me].figures[f], rules);
            ASSERT_EQ(Differences(RacePosition(after), expected), "") << "moving figure " << f;
            EXPECT_EQ(expected.Finished(me), AllInGoal(after, me));
        }
    }
}

TEST(RacePositionTest, FollowsTheMoveRulesAtEveryTurnOfWholeGames) {
    int turns = 0;
    for (int variant = 0; variant < kVariantCount; ++variant) {
        for (int players = 2; players <= 4; ++players) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", players " +
                         std::to_string(players));
            GameState state;
            HeadlessHost host(false);
            GameRandom random(100 + variant * 10 + players);
            RuleSettings rules;
            rules.animations = false;
            rules.pusten = players != 3; // both ways of the penalty
            GameContext ctx{state, host, random, rules};
            SeatComputers(state, static_cast<Variant>(variant), players);
            // A strong seat skips captures now and then, which the Pusten penalty answers.
            state.players[2].strength = ComputerStrength::Strong;
            StartGame(ctx);
            for (long tick = 0; state.running && tick < 5'000'000; ++tick) {
                host.Advance(10);
                ActionTick(ctx);
                if (state.phase == TurnPhase::ComputerRoll &&
                    state.countdown == kComputerCountdownTicks - 1) {
                    ++turns;
                    ExpectSameRules(state, rules);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            }
            EXPECT_FALSE(state.running);
        }
    }
    EXPECT_GT(turns, 2000);
}

GameState HeadsUp(std::initializer_list<int> own, std::initializer_list<int> opponent, int dice) {
    GameState state;
    state.variant = Variant::Classic;
    state.playerCount = 2;
    state.currentPlayer = 1;
    BuildBoard(state.board, Variant::Classic);
    PlaceFiguresAtHome(state);
    int f = 1;
    for (const int field : own)
        state.players[1].figures[f++] = field;
    f = 1;
    for (const int field : opponent)
        state.players[2].figures[f++] = field;
    state.dice = dice;
    return state;
}

struct ChoiceCase {
    const char* what;
    GameState state;
    int expected;
};

// Classic, yellow (seat 1) starts at 49 and turns into its goal 57..60 after 48; green (seat 2)
// starts at 19. Where yellow has a choice, the standard player would move figure 2.
TEST(StrongChoiceTest, ChoosesWhatTheStandardPlayerOverlooks) {
    const RuleSettings rules;
    const ChoiceCase cases[] = {
        {"fewer than two movable: the only one", HeadsUp({30, 2, 3, 4}, {5, 6, 7, 8}, 4), 1},
        {"none movable", HeadsUp({1, 2, 3, 4}, {5, 6, 7, 8}, 4), -1},
        {"runs from the hunter two fields behind", HeadsUp({32, 52, 3, 4}, {30, 6, 7, 8}, 5), 1},
        {"captures the figure far along rather than the one just out",
         HeadsUp({45, 20, 3, 4}, {48, 23, 7, 8}, 3), 1},
        {"leaves the opponent's start field while it waits with figures at home",
         HeadsUp({19, 53, 3, 4}, {5, 6, 7, 8}, 3), 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameState state = c.state;
        const GameState before = state;
        EXPECT_EQ(StrongChoice(state, rules), c.expected);
        EXPECT_EQ(state.players[1].figures, before.players[1].figures);
        EXPECT_EQ(state.players[2].figures, before.players[2].figures);
    }
}

TEST(StrongChoiceTest, ComputerSeatsPlayByTheirStrength) {
    const RuleSettings rules;
    GameState state = HeadsUp({32, 52, 3, 4}, {30, 6, 7, 8}, 5);
    state.players[1].isComputer = true;
    EXPECT_EQ(ComputerFigure(state, rules), ComputerChoice(state));
    EXPECT_EQ(ComputerFigure(state, rules), 2);
    state.players[1].strength = ComputerStrength::Strong;
    EXPECT_EQ(ComputerFigure(state, rules), StrongChoice(state, rules));
    EXPECT_EQ(ComputerFigure(state, rules), 1);
}

} // namespace
