#pragma once

#include "game/core/Board.h"
#include "game/core/ComputerPlayer.h"
#include "game/core/Figures.h"
#include "game/core/GameSession.h"
#include "game/core/HeadlessPlayer.h"
#include "game/net/NetGame.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/EventLog.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace zorbel::testing {

// One copy of the game: its own session, clock, dice and protocol, as a separate program has.
struct Copy : net::NetGameObserver {
    // Over TCP unless a link to the other copies is given.
    explicit Copy(std::uint64_t seed, net::NetGame::LinkFactory makeLink = {})
        : random(seed)
        , net(session, *this, std::move(makeLink)) {
        session.events().setPlayer(&clock);
        session.events().addObserver(log);
    }

    void joinStatus(const std::string& line) override { status.push_back(line); }
    void joinEnded() override { ++joinsEnded; }
    void networkGameStarting() override { ++starts; }
    void requestsChanged() override { ++requestChanges; }
    void dialogSeatReleased(int seat, int request) override { released.push_back({seat, request}); }
    void gameAborted() override { ++aborts; }
    void notice(const std::string& text, const std::string& caption, core::MessageIcon) override {
        notices.push_back({text, caption});
    }
    void seatAway(int seat, int secondsLeft) override {
        if (away[seat] == 0)
            seatNotices.push_back("away " + std::to_string(seat));
        away[seat] = secondsLeft;
    }
    void seatBack(int seat) override {
        away[seat] = 0;
        seatNotices.push_back("back " + std::to_string(seat));
    }
    void seatToComputer(int seat) override {
        away[seat] = 0;
        seatNotices.push_back("computer " + std::to_string(seat));
    }
    void rejoinTokenGiven(const std::string& given) override { token = given; }
    void rejoinTokenVoid() override { token.clear(); }
    void leaderLost() override { ++leadersLost; }
    // Nothing here shows anything for a while, so messages are handled as soon as they come.
    void messagesWaiting() override { net.handleWaitingMessages(); }

    bool saidStatus(const std::string& line) const {
        return std::find(status.begin(), status.end(), line) != status.end();
    }
    int requestNamed(const std::string& name) const {
        const auto& requests = net.requests();
        for (int n = static_cast<int>(requests.size()); n >= 1; --n) {
            if (requests[n - 1].name == name)
                return n;
        }
        return 0;
    }
    bool isPending(int request) const {
        return std::count(net.pending().begin(), net.pending().end(), request) > 0;
    }
    // The rolls made on this copy.
    int rollsMadeHere() const {
        return static_cast<int>(
            std::ranges::count_if(log.rolls, [](const auto& roll) { return roll.here; }));
    }

    // What a user does on this copy when its own seat is asked to roll or to move: the same
    // clicks the computer player would make.
    void playOwnSeat() {
        if (!state.running || !net.playing() || net.leading() ||
            state.currentPlayer != net.localSeat())
            return;
        if (state.diceArmed && log.diceOpen) {
            session.roll(session.person());
            return;
        }
        if (state.phase != core::TurnPhase::AwaitMove || state.moveDone ||
            !session.sync().everywhere(core::SyncPoint::Ready) || (holdOwnMove && holdOwnMove()))
            return;
        const int field = computerClickField(state, session.rules());
        if (state.board.isField(field))
            session.clickBoard(session.person(), state.board[field].x, state.board[field].y);
    }

    // The messages that came, then one action-timer tick of this copy.
    void step() {
        net.handleWaitingMessages();
        tick();
    }

    // One action-timer tick of this copy.
    void tick() {
        core::tick(session, clock);
        playOwnSeat();
        net.afterTick();
    }

    core::GameRandom random;
    core::GameSession session{random};
    core::GameState& state = session.state();
    core::HeadlessPlayer clock;
    EventLog log;
    net::NetGame net;

    // While it says so, the user of this copy waits before moving.
    std::function<bool()> holdOwnMove;
    std::vector<std::string> status;
    std::vector<std::pair<std::string, std::string>> notices;
    int joinsEnded = 0;
    int starts = 0;
    int requestChanges = 0;
    int aborts = 0;
    std::vector<std::pair<int, int>> released;
    // Seconds each seat's copy has been told it still waits for, as last told.
    std::array<int, core::kMaxPlayers + 1> away{};
    std::vector<std::string> seatNotices;
    std::string token;
    int leadersLost = 0;
};

// Where a copy stands, for failure messages.
inline std::string describe(const Copy& copy) {
    const core::GameState& s = copy.state;
    std::string text = "phase " + std::to_string(int(s.phase)) + " player " +
                       std::to_string(s.currentPlayer) + " running " + std::to_string(s.running) +
                       " playing " + std::to_string(copy.net.playing()) + " reached";
    for (int p = 0; p <= s.playerCount; ++p) {
        text += " " + std::to_string(p) + ":";
        for (const auto point : {core::SyncPoint::TurnStart, core::SyncPoint::RollShown,
                                 core::SyncPoint::Ready, core::SyncPoint::MoveShown})
            text += std::to_string(copy.net.sync().hasReached(p, point));
    }
    if (!copy.log.prompts.empty())
        text += " prompt '" + copy.log.prompts.back() + "'";
    for (const auto& notice : copy.notices)
        text += " notice '" + notice.first + "'";
    return text + "\n";
}

inline void expectSameGame(const core::GameState& a, const core::GameState& b, const char* who) {
    ASSERT_EQ(a.playerCount, b.playerCount) << who;
    for (int p = 1; p <= a.playerCount; ++p) {
        EXPECT_EQ(a.players[p].figures, b.players[p].figures) << who << " seat " << p;
        EXPECT_EQ(a.players[p].place, b.players[p].place) << who << " seat " << p;
        EXPECT_EQ(a.players[p].points, b.players[p].points) << who << " seat " << p;
    }
    EXPECT_EQ(a.timesCaptured, b.timesCaptured) << who;
    EXPECT_EQ(a.nextPlace, b.nextPlace) << who;
}

inline std::shared_ptr<const core::PlayerPicture> testPicture(std::uint32_t colour) {
    auto picture = std::make_shared<core::PlayerPicture>();
    picture->width = 100;
    picture->height = 100;
    picture->pixels.assign(100 * 100, 0xFF000000u | colour);
    return picture;
}

// Runs the copies' events and action timers until the condition holds; false on timeout.
template <typename Condition>
bool runUntil(std::initializer_list<Copy*> copies, Condition condition,
              int timeoutMilliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        for (Copy* copy : copies)
            copy->tick();
        std::this_thread::yield();
    }
    return true;
}

// A leader with a computer seat and two joining copies seated behind it, ready to start.
class NetGameFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(leader_.net.startListening(0)); }

    std::uint16_t port() const { return leader_.net.listeningPort(); }

    // The join exchange up to "Warten auf Spielleiter...", seen from both sides.
    void joinAs(Copy& copy, const std::string& name, std::uint32_t colour) {
        copy.net.setOwnPlayer(name, testPicture(colour));
        ASSERT_TRUE(copy.net.join("127.0.0.1", port()));
        ASSERT_TRUE(runUntil({&leader_, &copy}, [&] {
            const int request = leader_.requestNamed(name);
            return copy.saidStatus("Warten auf Spielleiter...") && request != 0 &&
                   leader_.net.requests()[request - 1].picture != nullptr;
        }));
    }

    // The leader's new-game command with the given remote players, after a computer seat 1
    // unless the leader plays no seat itself.
    void startFromLeader(const std::vector<std::pair<std::string, int>>& remote,
                         bool leaderSeat = true,
                         core::ComputerStrength strength = core::ComputerStrength::Normal) {
        core::GameState& state = leader_.state;
        net::NetGame::SeatRequests seatRequests{};
        const int own = leaderSeat ? 1 : 0;
        state.playerCount = own + static_cast<int>(remote.size());
        if (leaderSeat) {
            state.players[1] = zorbel::core::PlayerSlot{};
            state.players[1].name = "Robo";
            state.players[1].isComputer = true;
            state.players[1].strength = strength;
            state.players[1].picture = testPicture(0x3060C0);
        }
        for (std::size_t i = 0; i < remote.size(); ++i) {
            const int seat = own + static_cast<int>(i) + 1;
            core::PlayerSlot& slot = state.players[seat];
            slot = zorbel::core::PlayerSlot{};
            slot.name = remote[i].first;
            slot.isRemote = true;
            seatRequests[seat] = remote[i].second;
            slot.picture = leader_.net.requests()[remote[i].second - 1].picture;
        }
        state.variant = zorbel::core::Variant::Classic;
        leader_.net.sendStartNotices(seatRequests);
        leader_.session.start(false);
        leader_.net.beginWhenReady();
    }

    // Anna and Bert join, are seated at dialog seats 3 and 4 and the game starts.
    void joinTwoAndStart(bool leaderSeat = true) {
        joinAs(anna_, "Anna", 0xFF0000);
        joinAs(bert_, "Bert", 0x00FF00);
        annaRequest_ = leader_.requestNamed("Anna");
        bertRequest_ = leader_.requestNamed("Bert");
        ASSERT_TRUE(leader_.net.seatRequest(annaRequest_, 3));
        ASSERT_TRUE(leader_.net.seatRequest(bertRequest_, 4));
        ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
            return anna_.net.localSeat() == 3 && bert_.net.localSeat() == 4;
        }));
        startFromLeader({{"Anna", annaRequest_}, {"Bert", bertRequest_}}, leaderSeat);
        ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
            return anna_.starts == 1 && bert_.starts == 1 &&
                   leader_.state.phase != core::TurnPhase::Idle;
        }));
    }

    // Plays on until the game has ended on every copy; they must all agree.
    void playToTheEndInAgreement() {
        ASSERT_TRUE(runUntil(
            {&leader_, &anna_, &bert_},
            [&] { return !leader_.state.running && !anna_.state.running && !bert_.state.running; }))
            << "the game came to its end on every copy\n"
            << describe(leader_) << describe(anna_) << describe(bert_);
        expectSameGame(leader_.state, anna_.state, "Anna's copy");
        expectSameGame(leader_.state, bert_.state, "Bert's copy");
    }

    // The game is played across the network: moves reach every copy.
    void expectPlayGoesOn() {
        ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                             [&] {
                                 return leader_.state.moveCounter > 0 &&
                                        anna_.state.moveCounter > 0 && bert_.state.moveCounter > 0;
                             }))
            << describe(leader_) << describe(anna_) << describe(bert_);
    }

    Copy leader_{1};
    Copy anna_{2};
    Copy bert_{3};
    int annaRequest_ = 0;
    int bertRequest_ = 0;
};

} // namespace zorbel::testing
