/*
 * Plays whole games between computer players and, after each tick, writes the state as text and
 * reads it back, comparing the copy with the live state. A second test builds one state by hand,
 * checks that its text is accepted, then damages that text in one way at a time and expects each
 * result to be refused.
 */
#include "game/net/GameSnapshot.h"

#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"

#include <gtest/gtest.h>

using namespace zorbel;

namespace {

// Everything of a game the next turn depends on comes back as it was.
void expectSame(const core::GameState& a, const core::GameState& b) {
    EXPECT_EQ(a.variant, b.variant);
    EXPECT_EQ(a.playerCount, b.playerCount);
    EXPECT_EQ(a.currentPlayer, b.currentPlayer);
    EXPECT_EQ(a.nextPlace, b.nextPlace);
    EXPECT_EQ(a.dice, b.dice);
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.phaseAfterMove, b.phaseAfterMove);
    EXPECT_EQ(a.clickMode, b.clickMode);
    EXPECT_EQ(a.moveDone, b.moveDone);
    EXPECT_EQ(a.running, b.running);
    EXPECT_EQ(a.diceArmed, b.diceArmed);
    EXPECT_EQ(a.rollAttempt, b.rollAttempt);
    EXPECT_EQ(a.pustenFigure, b.pustenFigure);
    EXPECT_EQ(a.pustenVictim, b.pustenVictim);
    EXPECT_EQ(a.captureMade, b.captureMade);
    EXPECT_EQ(a.moveCounter, b.moveCounter);
    EXPECT_EQ(a.stepBackCount, b.stepBackCount);
    EXPECT_EQ(a.timesCaptured, b.timesCaptured);
    // Players are numbered from 1, so slot 0 and the slots above playerCount are not compared.
    for (int p = 1; p <= a.playerCount; ++p) {
        EXPECT_EQ(a.players[p].name, b.players[p].name);
        EXPECT_EQ(a.players[p].figures, b.players[p].figures);
        EXPECT_EQ(a.players[p].place, b.players[p].place);
        EXPECT_EQ(a.players[p].points, b.players[p].points);
        EXPECT_EQ(a.players[p].isComputer, b.players[p].isComputer);
    }
}

// Every moment of whole games between two ticks comes back from its text as it was.
TEST(GameSnapshotTest, EveryMomentOfWholeGamesComesBack) {
    for (int variant = 0; variant < core::kVariantCount; ++variant) {
        SCOPED_TRACE(variant);
        core::GameRandom random(static_cast<std::uint64_t>(70 + variant));
        core::GameSession session(random);
        core::HeadlessPlayer clock;
        session.events().setPlayer(&clock);
        core::GameState& state = session.state();
        seatComputers(state, static_cast<core::Variant>(variant), 3);
        // Spaces, a colon and a digit inside the name also occur in the text around it, so the
        // name can only be cut out by the length written before it, as in "10:Computer 2".
        state.players[2].name = "Anna Maria: 3 Punkte";
        session.start();
        long moments = 0;
        // The limit on ticks keeps a game that never ends from hanging the test.
        while (state.running && moments < 5'000'000) {
            tick(session, clock);
            const auto back = net::decodeSnapshot(net::encodeSnapshot(state));
            ASSERT_TRUE(back) << "after " << moments << " ticks";
            expectSame(*back, state);
            // A failed EXPECT does not stop the test, so without this return one lost field would
            // be reported again on each later tick.
            if (::testing::Test::HasFailure())
                return;
            ++moments;
        }
    }
}

TEST(GameSnapshotTest, RefusesWhatDoesNotFit) {
    core::GameState state;
    seatComputers(state, core::Variant::Classic, 2);
    buildBoard(state.board, state.variant);
    placeFiguresAtHome(state);
    state.running = true;
    state.phase = core::TurnPhase::OfferRoll;
    state.clickMode = core::ClickMode::None;
    const std::string good = net::encodeSnapshot(state);
    ASSERT_TRUE(net::decodeSnapshot(good));
    // Changes the first match only. A pattern that is not found gives an empty text, which would
    // be refused for the wrong reason; the check in the loop below catches that.
    auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = good;
        const std::size_t at = text.find(what);
        return at == std::string::npos ? std::string() : text.replace(at, what.size(), with);
    };
    // After "z1" come the variant, the number of players and the current player, so "z1 0 2 3"
    // names player 3 in a game of two.
    const std::string bad[] = {
        "",
        "z2" + good.substr(2),
        good + " 1",
        good.substr(0, good.size() - 1),
        replaced("z1 0 2", "z1 7 2"),               // no such variant
        replaced("z1 0 2", "z1 0 5"),               // five players
        replaced("z1 0 2 1", "z1 0 2 3"),           // the current player does not play
        replaced("10:Computer 2", "11:Computer 2"), // the name runs beyond the text
        replaced(" 1 2 3 4 10:", " 1 1 3 4 10:"),   // two figures on one field
    };
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i]);
        EXPECT_TRUE(i == 0 || !bad[i].empty()) << "case " << i << " changes nothing";
        EXPECT_FALSE(net::decodeSnapshot(bad[i]));
    }
}

} // namespace
