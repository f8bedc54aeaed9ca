/*
 * Checks the compact race position against the engine's rules, and the strong player's choice
 * against positions with a known best figure. Whole computer games supply the turn starts; at each
 * one both sides answer the same questions for the six rolls, and each move is made twice, by the
 * race position and by the engine on a copy, before the results are compared. The choice tests use
 * hand-set two-player positions instead, where the standard and the strong player differ.
 */
#include "game/core/StrongPlayer.h"

#include "game/core/ComputerPlayer.h"
#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/MoveRules.h"
#include "game/core/RacePosition.h"
#include "game/core/TurnEngine.h"

#include <gtest/gtest.h>
#include <string>

using namespace zorbel;

namespace {

// The engine's own move on a copy of the state: the click of the given mode on the field, then
// the Pusten check that follows an ordinary move.
zorbel::core::GameState engineMove(const zorbel::core::GameState& before, int dice,
                                   zorbel::core::ClickMode mode, int field,
                                   const zorbel::core::RuleSettings& rules) {
    // A session of its own keeps the game under test untouched, since this function is called in
    // the middle of that game.
    zorbel::core::GameRandom random(1);
    zorbel::core::GameSession session(random);
    zorbel::core::HeadlessPlayer clock;
    session.events().setPlayer(&clock);
    session.setRules(rules);
    zorbel::core::GameState& state = session.state();
    // The state is a reference into the session, so this overwrites the session's own state. The
    // die, mode and phase must be set afterwards or the copy would replace them.
    state = before;
    state.dice = dice;
    state.clickMode = mode;
    state.phase = zorbel::core::TurnPhase::AwaitMove;
    // An ordinary move goes on to the after-move phase, where the Pusten check runs. Entering and
    // clearing the start go straight to Idle.
    state.phaseAfterMove = mode == zorbel::core::ClickMode::Move
                               ? zorbel::core::TurnPhase::AfterMove
                               : zorbel::core::TurnPhase::Idle;
    state.moveDone = false;
    state.captureMade = false;
    // Asked before the move, while the figures still stand where the capture was possible. The
    // function answers -1 for none, but the state stores 0 for that, hence the conversion.
    const int capturing = capturingFigure(state);
    state.pustenFigure = mode == zorbel::core::ClickMode::Move && capturing != -1 ? capturing : 0;
    // The seat is given to a separate participant, which then reports the move. This goes through
    // the session's normal acceptance of moves without needing board coordinates for a click.
    zorbel::core::Participant mover;
    session.setParticipant(state.currentPlayer, &mover);
    session.moveReceived(mover, state.currentPlayer, figureOn(state, state.currentPlayer, field));
    EXPECT_TRUE(state.moveDone);
    // The move is shown everywhere, then the after-move phase runs.
    if (mode == zorbel::core::ClickMode::Move)
        tick(session, clock), tick(session, clock);
    return state;
}

// Lists the figures whose progress differs, with both values, and gives an empty text when the
// positions agree. Comparing the result with an empty text therefore names the wrong figures in
// the failure message. Both positions must have the same numbers of players and figures, as the
// loops use those of the first.
std::string differences(const zorbel::core::RacePosition& got,
                        const zorbel::core::RacePosition& expected) {
    std::string text;
    for (int p = 1; p <= got.players(); ++p) {
        for (int f = 1; f <= got.figures(); ++f) {
            if (got.progress(p, f) != expected.progress(p, f))
                text += " player " + std::to_string(p) + " figure " + std::to_string(f) + ": " +
                        std::to_string(got.progress(p, f)) + " instead of " +
                        std::to_string(expected.progress(p, f));
        }
    }
    return text;
}

// Compares the compact rules with the engine's for every roll at one turn start.
void expectSameRules(const zorbel::core::GameState& turnStart,
                     const zorbel::core::RuleSettings& rules) {
    const int me = turnStart.currentPlayer;
    // Built once from the turn start and reused for the six rolls, because its questions take the
    // die as an argument instead of storing it.
    const zorbel::core::RacePosition race(turnStart);
    for (int dice = 1; dice <= 6; ++dice) {
        SCOPED_TRACE("dice " + std::to_string(dice));
        zorbel::core::GameState state = turnStart;
        state.dice = dice;
        for (int f = 1; f <= state.board.figureCount; ++f)
            ASSERT_EQ(race.canMove(me, f, dice), canMove(state, f)) << "figure " << f;
        ASSERT_EQ(race.anyMove(me, dice), anyMove(state));
        // The engine reports none as -1 and the race position as 0, so the maximum brings both to
        // the same value. Figure numbers start at 1 and pass through unchanged.
        ASSERT_EQ(race.capturingFigure(me, dice), std::max(0, capturingFigure(state)));
        ASSERT_EQ(race.standardChoice(me, dice), std::max(0, computerChoice(state)));
        // Tries the four combinations of both switches, whatever rules the running game uses.
        for (const bool threeRolls : {false, true}) {
            for (const bool strict : {false, true}) {
                zorbel::core::RuleSettings variant = rules;
                variant.threeRolls = threeRolls;
                variant.strict = strict;
                ASSERT_EQ(race.mayRepeatRoll(me, dice, variant), mayRepeatRoll(state, variant));
            }
        }

        const bool home = anyAtHome(state, me);
        // An own figure on the start field, with others still at home, comes first: entering is
        // then not tried, even with a six. If that figure cannot move, neither special move is
        // compared.
        if (home && onOwnStartField(state, me)) {
            if (startFigureCanMove(state)) {
                zorbel::core::RacePosition expected = race;
                expected.clearStart(me, dice);
                const zorbel::core::GameState after =
                    engineMove(state, dice, zorbel::core::ClickMode::ClearStart,
                               startFieldOf(state.board, me), rules);
                ASSERT_EQ(differences(zorbel::core::RacePosition(after), expected), "")
                    << "clearing the start";
            }
        } else if (home && dice == 6) {
            zorbel::core::RacePosition expected = race;
            expected.enter(me);
            const zorbel::core::GameState after = engineMove(
                state, dice, zorbel::core::ClickMode::Enter, takenHomeField(state, me), rules);
            ASSERT_EQ(differences(zorbel::core::RacePosition(after), expected), "")
                << "bringing one out";
        }
        // Tries each movable figure, even where a special move above would come first, because
        // here just the effect of the move is compared.
        for (int f = 1; f <= state.board.figureCount; ++f) {
            if (!canMove(state, f))
                continue;
            zorbel::core::RacePosition expected = race;
            expected.move(me, f, dice, rules);
            const zorbel::core::GameState after = engineMove(
                state, dice, zorbel::core::ClickMode::Move, state.players[me].figures[f], rules);
            ASSERT_EQ(differences(zorbel::core::RacePosition(after), expected), "")
                << "moving figure " << f;
            // The engine must also agree on whether this move brought the last figure into the
            // goal.
            EXPECT_EQ(expected.finished(me), allInGoal(after, me));
        }
    }
}

TEST(RacePositionTest, FollowsTheMoveRulesAtEveryTurnOfWholeGames) {
    int turns = 0;
    for (int variant = 0; variant < zorbel::core::kVariantCount; ++variant) {
        for (int players = 2; players <= 4; ++players) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", players " +
                         std::to_string(players));
            // Gives each combination its own fixed seed: variant 2 with three players uses 123. A
            // failure can so be repeated with the same dice.
            zorbel::core::GameRandom random(100 + variant * 10 + players);
            zorbel::core::GameSession session(random);
            zorbel::core::HeadlessPlayer clock;
            session.events().setPlayer(&clock);
            zorbel::core::RuleSettings rules;
            rules.animations = false;
            rules.pusten = players != 3; // both ways of the penalty
            session.setRules(rules);
            zorbel::core::GameState& state = session.state();
            seatComputers(state, static_cast<zorbel::core::Variant>(variant), players);
            // A strong seat skips captures now and then, which the Pusten penalty answers.
            state.players[2].strength = zorbel::core::ComputerStrength::Strong;
            session.start();
            // Remembers whether the die was already armed on the previous tick. It stays armed
            // over several ticks, and without this the same roll would be checked again on each of
            // them.
            bool offered = false;
            // The limit on ticks turns a game that never ends into a failed check below instead of
            // a hanging test.
            for (long ticks = 0; state.running && ticks < 5'000'000; ++ticks) {
                tick(session, clock);
                // Each turn start: the roll has just been offered.
                if (state.diceArmed && !offered) {
                    ++turns;
                    expectSameRules(state, rules);
                    // A failed ASSERT leaves only the helper, not this test. Without the check the
                    // loop would go on and repeat the failure at later turns.
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
                offered = state.diceArmed;
            }
            EXPECT_FALSE(state.running);
        }
    }
    // Guards against passing with hardly anything compared, for example if the armed die were no
    // longer noticed.
    EXPECT_GT(turns, 2000);
}

zorbel::core::GameState headsUp(std::initializer_list<int> own, std::initializer_list<int> opponent,
                                int dice) {
    zorbel::core::GameState state;
    state.variant = zorbel::core::Variant::Classic;
    state.playerCount = 2;
    state.currentPlayer = 1;
    buildBoard(state.board, zorbel::core::Variant::Classic);
    placeFiguresAtHome(state);
    // Figure numbers start at 1 and follow the order of the list: {30, 2, 3, 4} puts figure 1 on
    // 30 and leaves the others on home fields. A list may hold at most the four figures of a
    // Classic seat.
    int f = 1;
    for (const int field : own)
        state.players[1].figures[f++] = field;
    f = 1;
    for (const int field : opponent)
        state.players[2].figures[f++] = field;
    state.dice = dice;
    return state;
}

// The expected value is a figure number, or -1 when no figure can move.
struct ChoiceCase {
    const char* what;
    zorbel::core::GameState state;
    int expected;
};

// Classic, yellow (seat 1) starts at 49 and turns into its goal 57..60 after 48; green (seat 2)
// starts at 19. Where yellow has a choice, the standard player would move figure 2.
TEST(StrongChoiceTest, ChoosesWhatTheStandardPlayerOverlooks) {
    const zorbel::core::RuleSettings rules;
    // In the third case 32 plus five is 37, seven fields ahead of the hunter on 30 and out of
    // reach of one roll. In the fourth, green started at 19, so its figure on 48 has come 29
    // fields and the one on 23 just four; yellow can take either with a three.
    const ChoiceCase cases[] = {
        {"fewer than two movable: the only one", headsUp({30, 2, 3, 4}, {5, 6, 7, 8}, 4), 1},
        {"none movable", headsUp({1, 2, 3, 4}, {5, 6, 7, 8}, 4), -1},
        {"runs from the hunter two fields behind", headsUp({32, 52, 3, 4}, {30, 6, 7, 8}, 5), 1},
        {"captures the figure far along rather than the one just out",
         headsUp({45, 20, 3, 4}, {48, 23, 7, 8}, 3), 1},
        {"leaves the opponent's start field while it waits with figures at home",
         headsUp({19, 53, 3, 4}, {5, 6, 7, 8}, 3), 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        zorbel::core::GameState state = c.state;
        const zorbel::core::GameState before = state;
        EXPECT_EQ(strongChoice(state, rules), c.expected);
        // Choosing must leave the figures of both seats where they were, whatever moves it weighs
        // up.
        EXPECT_EQ(state.players[1].figures, before.players[1].figures);
        EXPECT_EQ(state.players[2].figures, before.players[2].figures);
    }
}

TEST(StrongChoiceTest, ComputerSeatsPlayByTheirStrength) {
    const zorbel::core::RuleSettings rules;
    // In this position the two strengths choose different figures, 2 and 1, so a mix-up of the
    // players would show.
    zorbel::core::GameState state = headsUp({32, 52, 3, 4}, {30, 6, 7, 8}, 5);
    state.players[1].isComputer = true;
    EXPECT_EQ(computerFigure(state, rules), computerChoice(state));
    EXPECT_EQ(computerFigure(state, rules), 2);
    state.players[1].strength = zorbel::core::ComputerStrength::Strong;
    EXPECT_EQ(computerFigure(state, rules), strongChoice(state, rules));
    EXPECT_EQ(computerFigure(state, rules), 1);
}

} // namespace
