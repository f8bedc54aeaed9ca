// Whole network games between copies connected in memory, every copy reading its messages and
// ticking in a fixed order on its own virtual clock, so that each run sends the same bytes. What
// every copy sends, in the order it sends it, is compared with transcripts recorded from an
// earlier build: a change of structure must leave every byte on the wire where it was.

#include "game/core/ComputerPlayer.h"
#include "game/core/GameSession.h"
#include "game/core/HeadlessPlayer.h"
#include "game/net/NetGame.h"
#include "tests/net/Switchboard.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace zorbel;

namespace {

// Whether the dice window is open, as a person at the copy sees it.
class DiceWatch : public core::EventObserver {
public:
    bool open = false;
    void onEvent(const core::GameEvent& event) override {
        if (std::holds_alternative<core::event::DiceOffered>(event))
            open = true;
        else if (std::holds_alternative<core::event::DiceClosed>(event))
            open = false;
    }
};

// One copy of the game with its own session, clock, dice and protocol.
struct Copy : net::NetGameObserver {
    Copy(zorbel::testing::Switchboard& board, std::string name, std::uint64_t seed)
        : name(std::move(name))
        , random(seed)
        , net(session, *this, [&board, this] { return board.makeLink(this->name); }) {
        session.events().setPlayer(&clock);
        session.events().addObserver(dice);
    }

    void joinStatus(const std::string& line) override { status.push_back(line); }
    void networkGameStarting() override { ++starts; }
    void notice(const std::string& text, const std::string&, core::MessageIcon) override {
        notices.push_back(text);
    }
    void messagesWaiting() override {}

    // What a person does here when this copy's seat is asked: the computer's clicks, at once.
    void playOwnSeat() {
        const core::GameState& state = session.state();
        if (!state.running || !net.playing() || net.leading() ||
            state.currentPlayer != net.localSeat())
            return;
        if (state.diceArmed && dice.open) {
            session.roll(session.person());
            return;
        }
        if (state.phase != core::TurnPhase::AwaitMove || state.moveDone ||
            !session.sync().everywhere(core::SyncPoint::Ready))
            return;
        const int field = computerClickField(state, session.rules());
        if (state.board.isField(field))
            session.clickBoard(session.person(), state.board[field].x, state.board[field].y);
    }

    void step() {
        net.handleWaitingMessages();
        tick(session, clock);
        playOwnSeat();
        net.afterTick();
    }

    void setRules(const core::RuleSettings& rules) { session.setRules(rules); }

    std::string name;
    core::GameRandom random;
    core::GameSession session{random};
    core::GameState& state = session.state();
    core::HeadlessPlayer clock;
    DiceWatch dice;
    net::NetGame net;
    std::vector<std::string> status;
    std::vector<std::string> notices;
    int starts = 0;
};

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
            // Pictures are long: their size and a digest of their bytes stand for them.
            const std::string bytes =
                sent.bytes.size() <= 64
                    ? hex(sent.bytes)
                    : "picture " + std::to_string(sent.bytes.size()) + " " + fnv(sent.bytes);
            sentBy[sent.from].push_back("-> " + sent.to + " " + bytes);
        };
    }

    Copy& add(const std::string& name, std::uint64_t seed) {
        copies_.push_back(std::make_unique<Copy>(board_, name, seed));
        return *copies_.back();
    }

    Copy& copy(const std::string& name) {
        for (const auto& each : copies_)
            if (each->name == name)
                return *each;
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
        ASSERT_TRUE(runUntil([&] {
            return std::ranges::count(joiner.status, std::string("Warten auf Spielleiter...")) > 0;
        }));
    }

    int request(Copy& leader, const std::string& name) {
        const auto& requests = leader.net.requests();
        for (int n = static_cast<int>(requests.size()); n >= 1; --n)
            if (requests[n - 1].name == name)
                return n;
        return 0;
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
            const int asked = request(leader, remote[i]);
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
        for (const auto& each : copies_) {
            lines.push_back("== " + each->name);
            const auto at = sentBy.find(each->name);
            if (at != sentBy.end())
                lines.insert(lines.end(), at->second.begin(), at->second.end());
        }
        return lines;
    }

    std::map<std::string, std::vector<std::string>> sentBy;

private:
    zorbel::testing::Switchboard board_;
    std::vector<std::unique_ptr<Copy>> copies_;
};

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void expectTranscript(const std::string& name, const std::vector<std::string>& actual) {
    std::ofstream out(name + ".actual.txt");
    for (const auto& line : actual)
        out << line << '\n';
    const auto expected =
        readLines(std::filesystem::path(ZORBEL_WIRE_TRANSCRIPTS) / (name + ".txt"));
    ASSERT_FALSE(expected.empty()) << "no transcript for " << name;
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(actual[i], expected[i]) << name << ": first difference at line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size()) << name;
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
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Carla"), 2));
    game.runRounds(5);
    leader.net.releaseDialogSeat(2);
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Anna"), 3));
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Bert"), 4));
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
    ASSERT_TRUE(leader.net.startListening(net::kGamePort));
    game.join(anna, "Anna", 0xFF0000);
    game.join(bert, "Bert", 0x00FF00);
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Anna"), 1));
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Bert"), 2));
    ASSERT_TRUE(
        game.runUntil([&] { return anna.net.localSeat() == 1 && bert.net.localSeat() == 2; }));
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
        each->setRules({.pusten = false,
                        .threeRolls = false,
                        .strict = false,
                        .animations = false,
                        .blinkMode = 0});
    ASSERT_TRUE(leader.net.startListening(net::kGamePort));
    game.join(anna, "Anna", 0xFF0000);
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Anna"), 2));
    ASSERT_TRUE(game.runUntil([&] { return anna.net.localSeat() == 2; }));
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
    ASSERT_TRUE(leader.net.startListening(net::kGamePort));
    game.join(anna, "Anna", 0xFF0000);
    game.join(bert, "Bert", 0x00FF00);
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Anna"), 2));
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Bert"), 3));
    ASSERT_TRUE(
        game.runUntil([&] { return anna.net.localSeat() == 2 && bert.net.localSeat() == 3; }));
    game.start(leader, core::Variant::Long5, {"Anna", "Bert"}, core::ComputerStrength::Normal);
    ASSERT_TRUE(game.runUntil([&] { return leader.state.moveCounter > 40; }));
    anna.net.abort();
    anna.session.stop();
    ASSERT_TRUE(game.runUntil([&] { return game.everyGameOver(); }));
    EXPECT_EQ(leader.notices.at(0), "Spieler 2 hat das Spiel abgebrochen.");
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
    ASSERT_TRUE(leader.net.seatRequest(game.request(leader, "Bert"), 1));
    game.runRounds(3);
    anna.net.withdraw();
    bert.net.withdraw();
    game.runRounds(3);
    EXPECT_TRUE(leader.net.pending().empty());
    expectTranscript("withdrawn-requests", game.transcript());
}

} // namespace
