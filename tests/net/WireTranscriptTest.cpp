// Whole network games between copies connected in memory, every copy reading its messages and
// ticking in a fixed order on its own virtual clock, so that each run sends the same bytes. What
// every copy sends, in the order it sends it, is compared with transcripts recorded from an
// earlier build: a change of structure must leave every byte on the wire where it was.

#include "game/core/ProtocolCodes.h"
#include "tests/net/NetGameFixture.h"
#include "tests/net/Switchboard.h"
#include "tests/support/GoldenLines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace zorbel;

namespace {

using zorbel::testing::Copy;

std::shared_ptr<const core::PlayerPicture> picture(std::uint32_t colour) {
    auto made = std::make_shared<core::PlayerPicture>();
    made->width = 100;
    made->height = 100;
    made->pixels.assign(100 * 100, 0xFF000000u | colour);
    return made;
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string fnv(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

class WireGame {
public:
    WireGame() {
        board_.onSent = [this](const zorbel::testing::Switchboard::Sent& sent) {
            // Pictures are long: their size and a digest of their bytes stand for them. A
            // rejoin token is random.
            const std::string bytes =
                sent.bytes[0] == core::code::kRejoinToken
                    ? "rejoin token " + std::to_string(sent.bytes.size())
                : sent.bytes.size() <= 64
                    ? hex(sent.bytes)
                    : "picture " + std::to_string(sent.bytes.size()) + " " + fnv(sent.bytes);
            sentBy[sent.from].push_back("-> " + sent.to + " " + bytes);
        };
    }

    Copy& add(const std::string& name, std::uint64_t seed) {
        names_.push_back(name);
        copies_.push_back(
            std::make_unique<Copy>(seed, [this, name] { return board_.makeLink(name); }));
        return *copies_.back();
    }

    Copy& copy(const std::string& name) {
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return *copies_[i];
        throw std::logic_error("no copy " + name);
    }

    // Every copy reads and ticks once, in the order they were added, until the condition holds.
    template <typename Condition> bool runUntil(Condition condition, long maxRounds = 2'000'000) {
        for (long round = 0; round < maxRounds; ++round) {
            if (condition())
                return true;
            for (const auto& each : copies_)
                each->step();
        }
        return condition();
    }
    void runRounds(long rounds) {
        runUntil([] { return false; }, rounds);
    }

    void join(Copy& joiner, const std::string& name, std::uint32_t colour) {
        joiner.net.setOwnPlayer(name, picture(colour));
        ASSERT_TRUE(joiner.net.join("leader", net::kGamePort));
        ASSERT_TRUE(runUntil([&] { return joiner.saidStatus("Warten auf Spielleiter..."); }));
    }

    // The joining copies ask for a seat and are seated at the given dialog seats.
    void joinAndSeat(Copy& leader, const std::vector<std::pair<Copy*, int>>& joiners) {
        ASSERT_TRUE(leader.net.startListening(net::kGamePort));
        static const char* const kNames[] = {"Anna", "Bert", "Carla"};
        static const std::uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF};
        for (std::size_t i = 0; i < joiners.size(); ++i)
            join(*joiners[i].first, kNames[i], kColours[i]);
        for (std::size_t i = 0; i < joiners.size(); ++i)
            ASSERT_TRUE(leader.net.seatRequest(leader.requestNamed(kNames[i]), joiners[i].second));
        ASSERT_TRUE(runUntil([&] {
            return std::ranges::all_of(joiners, [](const auto& joiner) {
                return joiner.first->net.localSeat() == joiner.second;
            });
        }));
    }

    // The leader's new-game command: its own computer seat first (unless none), then the
    // joining copies in order.
    void start(Copy& leader, core::Variant variant, const std::vector<std::string>& remote,
               std::optional<core::ComputerStrength> own) {
        core::GameState& state = leader.state;
        net::NetGame::SeatRequests seatRequests{};
        const int first = own ? 2 : 1;
        state.playerCount = first - 1 + static_cast<int>(remote.size());
        if (own) {
            state.players[1] = core::PlayerSlot{};
            state.players[1].name = "Robo";
            state.players[1].isComputer = true;
            state.players[1].strength = *own;
            state.players[1].picture = picture(0x3060C0);
        }
        for (std::size_t i = 0; i < remote.size(); ++i) {
            core::PlayerSlot& slot = state.players[first + static_cast<int>(i)];
            const int asked = leader.requestNamed(remote[i]);
            slot = core::PlayerSlot{};
            slot.name = remote[i];
            slot.isRemote = true;
            seatRequests[first + static_cast<int>(i)] = asked;
            slot.picture = leader.net.requests()[asked - 1].picture;
        }
        state.variant = variant;
        leader.net.sendStartNotices(seatRequests);
        leader.session.start(false);
        leader.net.beginWhenReady();
    }

    bool everyGameOver() const {
        return std::ranges::none_of(copies_, [](const auto& each) {
            return each->state.running || each->net.waitingMessages() > 0;
        });
    }

    // What each copy sent, copy by copy in the order they were added.
    std::vector<std::string> transcript() const {
        std::vector<std::string> lines;
        for (const std::string& name : names_) {
            lines.push_back("== " + name);
            const auto at = sentBy.find(name);
            if (at != sentBy.end())
                lines.insert(lines.end(), at->second.begin(), at->second.end());
        }
        return lines;
    }

    std::map<std::string, std::vector<std::string>> sentBy;

private:
    zorbel::testing::Switchboard board_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Copy>> copies_;
};

void expectTranscript(const std::string& name, const std::vector<std::string>& actual) {
    expectGoldenLines(std::filesystem::path(ZORBEL_WIRE_TRANSCRIPTS) / (name + ".txt"), name,
                      actual);
}

void expectSameResults(WireGame& game, const std::vector<std::string>& names) {
    const core::GameState& lead = game.copy(names[0]).state;
    for (std::size_t i = 1; i < names.size(); ++i) {
        const core::GameState& other = game.copy(names[i]).state;
        for (int p = 1; p <= lead.playerCount; ++p) {
            EXPECT_EQ(other.players[p].figures, lead.players[p].figures) << names[i];
            EXPECT_EQ(other.players[p].place, lead.players[p].place) << names[i];
            EXPECT_EQ(other.players[p].points, lead.players[p].points) << names[i];
        }
    }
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

} // namespace
