// Whole network games between copies connected in memory, every copy reading its messages and
// ticking in a fixed order on its own virtual clock, so that each run sends the same bytes. What
// every copy sends, in the order it sends it, is compared with transcripts recorded from an
// earlier build: a change of structure must leave every byte on the wire where it was.

#include "tests/net/WireGame.h"
#include "tests/support/GoldenLines.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace zorbel;

namespace {

using zorbel::testing::Copy;
using zorbel::testing::WireGame;

void expectTranscript(const std::string& name, const std::vector<std::string>& actual) {
    expectGoldenLines(std::filesystem::path(ZORBEL_WIRE_TRANSCRIPTS) / (name + ".txt"), name,
                      actual);
}

// Three join, one of them is seated, taken off and left out, a latecomer is turned away, and
// the other two play a whole game with the leader's computer seat.
TEST(WireTranscriptTest, JoiningAndAWholeGame) {
    WireGame game;
    Copy& leader = game.add("leader", 1);
    Copy& anna = game.add("anna", 2);
    Copy& bert = game.add("bert", 3);
    Copy& carla = game.add("carla", 4);
    ASSERT_TRUE(leader.net.startListening(net::kGamePort));
    game.join(anna, "Anna", 0xFF0000);
    game.join(bert, "Bert", 0x00FF00);
    game.join(carla, "Carla", 0x0000FF);
    ASSERT_TRUE(leader.net.seatRequest(leader.requestNamed("Carla"), 2));
    game.runRounds(5);
    leader.net.releaseDialogSeat(2);
    ASSERT_TRUE(leader.net.seatRequest(leader.requestNamed("Anna"), 3));
    ASSERT_TRUE(leader.net.seatRequest(leader.requestNamed("Bert"), 4));
    ASSERT_TRUE(
        game.runUntil([&] { return anna.net.localSeat() == 3 && bert.net.localSeat() == 4; }));
    game.start(leader, core::Variant::Classic, {"Anna", "Bert"}, core::ComputerStrength::Normal);
    ASSERT_TRUE(game.runUntil([&] { return anna.starts == 1 && bert.starts == 1; }));
    Copy& dora = game.add("dora", 5);
    dora.net.setOwnPlayer("Dora", nullptr);
    ASSERT_TRUE(dora.net.join("leader", net::kGamePort));
    ASSERT_TRUE(game.runUntil([&] { return game.everyGameOver(); }));
    EXPECT_EQ(leader.state.nextPlace, 4);
    expectSameResults(game, {"leader", "anna", "bert"});
    expectTranscript("joining-and-a-whole-game", game.transcript());
}

// The leader plays no seat of its own, on the shortest board.
TEST(WireTranscriptTest, LeaderWithoutASeat) {
    WireGame game;
    Copy& leader = game.add("leader", 11);
    Copy& anna = game.add("anna", 12);
    Copy& bert = game.add("bert", 13);
    game.joinAndSeat(leader, {{&anna, 1}, {&bert, 2}});
    game.start(leader, core::Variant::Quick3, {"Anna", "Bert"}, std::nullopt);
    ASSERT_TRUE(game.runUntil([&] { return game.everyGameOver() && anna.starts == 1; }));
    expectSameResults(game, {"leader", "anna", "bert"});
    expectTranscript("leader-without-a-seat", game.transcript());
}

// A strong computer seat against one joining copy, every rule switch and animation off.
TEST(WireTranscriptTest, StrongSeatWithoutHouseRules) {
    WireGame game;
    Copy& leader = game.add("leader", 21);
    Copy& anna = game.add("anna", 22);
    for (Copy* each : {&leader, &anna})
        each->session.setRules({.pusten = false,
                                .threeRolls = false,
                                .strict = false,
                                .animations = false,
                                .blinkMode = 0});
    game.joinAndSeat(leader, {{&anna, 2}});
    game.start(leader, core::Variant::Long4, {"Anna"}, core::ComputerStrength::Strong);
    ASSERT_TRUE(game.runUntil([&] { return game.everyGameOver() && anna.starts == 1; }));
    expectSameResults(game, {"leader", "anna"});
    expectTranscript("strong-seat-without-house-rules", game.transcript());
}

// A joining copy aborts mid-game; the leader tells the other one.
TEST(WireTranscriptTest, AbortFromAJoiningCopy) {
    WireGame game;
    Copy& leader = game.add("leader", 31);
    Copy& anna = game.add("anna", 32);
    Copy& bert = game.add("bert", 33);
    game.joinAndSeat(leader, {{&anna, 2}, {&bert, 3}});
    game.start(leader, core::Variant::Long5, {"Anna", "Bert"}, core::ComputerStrength::Normal);
    ASSERT_TRUE(game.runUntil([&] { return leader.state.moveCounter > 40; }));
    anna.net.abort();
    anna.session.stop();
    ASSERT_TRUE(game.runUntil([&] { return game.everyGameOver(); }));
    EXPECT_EQ(leader.notices.at(0).first, "Spieler 2 hat das Spiel abgebrochen.");
    expectTranscript("abort-from-a-joining-copy", game.transcript());
}

// Requests withdrawn before the start, one of them from a seat.
TEST(WireTranscriptTest, WithdrawnRequests) {
    WireGame game;
    Copy& leader = game.add("leader", 41);
    Copy& anna = game.add("anna", 42);
    Copy& bert = game.add("bert", 43);
    ASSERT_TRUE(leader.net.startListening(net::kGamePort));
    game.join(anna, "Anna", 0xFF0000);
    game.join(bert, "Bert", 0x00FF00);
    ASSERT_TRUE(leader.net.seatRequest(leader.requestNamed("Bert"), 1));
    game.runRounds(3);
    anna.net.withdraw();
    bert.net.withdraw();
    game.runRounds(3);
    EXPECT_TRUE(leader.net.pending().empty());
    expectTranscript("withdrawn-requests", game.transcript());
}

// A roll made at a joining copy goes on to the other joining copies as soon as the leader has
// it: when the leader's die starts rolling on it, the roll has already gone out to Bert.
class RelayBeforeShow : public core::EventObserver {
public:
    explicit RelayBeforeShow(WireGame& game)
        : game_(game) {}
    // The last thing the leader sent Bert is Anna's roll.
    void onEvent(const core::GameEvent& event) override {
        const auto* rolling = std::get_if<core::event::DieRolling>(&event);
        if (!rolling || rolling->seat != 2)
            return;
        ++shown;
        const auto& sent = game_.sentBy["leader"];
        const auto last = std::ranges::find_if(sent.rbegin(), sent.rend(), [](const auto& line) {
            return line.starts_with("-> bert ");
        });
        if (last != sent.rend() && last->starts_with("-> bert 15"))
            ++relayedFirst;
    }
    int shown = 0;
    int relayedFirst = 0;

private:
    WireGame& game_;
};

TEST(WireTranscriptTest, ARollIsPassedOnBeforeTheLeaderShowsIt) {
    WireGame game;
    Copy& leader = game.add("leader", 61);
    Copy& anna = game.add("anna", 62);
    Copy& bert = game.add("bert", 63);
    RelayBeforeShow watch(game);
    leader.session.events().addObserver(watch);
    game.joinAndSeat(leader, {{&anna, 2}, {&bert, 3}});
    game.start(leader, core::Variant::Classic, {"Anna", "Bert"}, core::ComputerStrength::Normal);
    ASSERT_TRUE(game.runUntil([&] { return watch.shown >= 20; }));
    EXPECT_EQ(watch.relayedFirst, watch.shown);
    leader.session.events().removeObserver(watch);
}

} // namespace
