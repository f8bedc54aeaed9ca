#pragma once

#include "tests/net/NetTestSupport.h"
#include "game/core/Board.h"
#include "game/core/ComputerPlayer.h"
#include "game/core/Dice.h"
#include "game/core/Figures.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"
#include "game/core/MoveRules.h"
#include "game/core/TurnEngine.h"
#include "game/net/NetGame.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace zorbel::testing {

// A headless host whose network sends go through the copy's protocol, as the main window's do.
class NetHost : public HeadlessHost {
public:
    NetGame* net = nullptr;

    // Each send is recorded as the headless host does, then goes out through the protocol.
    void SendToAllRemote(int code) override {
        sent.push_back({code, {}, false});
        net->SendToAllRemote(code);
    }
    void SendTextToAllRemote(int code, const std::string& text) override {
        sent.push_back({code, text, false});
        net->SendTextToAllRemote(code, text);
    }
    void SendToLeader(int code) override {
        sent.push_back({code, {}, true});
        net->SendToLeader(code);
    }
    void SendTextToLeader(int code, const std::string& text) override {
        sent.push_back({code, text, true});
        net->SendTextToLeader(code, text);
    }
};

// One copy of the game: its own state, host, dice and protocol, as a separate program has.
struct Copy : NetGameObserver {
    explicit Copy(std::uint64_t seed)
        : random(seed) {
        host.net = &net;
    }

    void JoinStatus(const std::string& line) override { status.push_back(line); }
    void JoinEnded() override { ++joinsEnded; }
    void NetworkGameStarting() override { ++starts; }
    void RequestsChanged() override { ++requestChanges; }
    void DialogSeatReleased(int seat, int request) override { released.push_back({seat, request}); }
    void GameAborted() override { ++aborts; }
    // Nothing here waits with events running, so messages are handled as soon as they come.
    void MessagesWaiting() override { net.HandleWaitingMessages(); }

    bool SaidStatus(const std::string& line) const {
        return std::find(status.begin(), status.end(), line) != status.end();
    }
    int RequestNamed(const std::string& name) const {
        const auto& requests = net.Requests();
        for (int n = static_cast<int>(requests.size()); n >= 1; --n) {
            if (requests[n - 1].name == name)
                return n;
        }
        return 0;
    }
    bool IsPending(int request) const {
        return std::count(net.Pending().begin(), net.Pending().end(), request) > 0;
    }

    // What a user does on this copy when its own seat is asked to roll or to move: the same
    // clicks the computer player would make.
    void PlayOwnSeat() {
        if (!state.running || state.netMode != NetMode::Client ||
            state.currentPlayer != state.localSeat)
            return;
        if (state.diceArmed && host.diceDialogOpen) {
            DiceClick(ctx, 0, 0);
            return;
        }
        if (state.phase != TurnPhase::AwaitMove || state.moveDone || !OtherSeatsReady(state) ||
            (holdOwnMove && holdOwnMove()))
            return;
        const int player = state.currentPlayer;
        int field = 0;
        if (state.clickMode == ClickMode::ClearStart) {
            field = StartFieldOf(state.board, player);
        } else if (state.clickMode == ClickMode::Enter) {
            field = TakenHomeField(state, player);
        } else if (state.clickMode == ClickMode::Move) {
            const int figure = ComputerChoice(state);
            field = figure > 0 ? state.players[player].figures[figure] : 0;
        }
        if (state.board.IsField(field))
            BoardClick(ctx, ClickSource::Window, state.board[field].x, state.board[field].y);
    }

    // One action-timer tick of this copy.
    void Tick() {
        host.Advance(10);
        ActionTick(ctx);
        PlayOwnSeat();
        net.AfterTick();
    }

    GameState state;
    NetHost host;
    GameRandom random;
    RuleSettings rules;
    GameContext ctx{state, host, random, rules};
    NetGame net{ctx, *this};

    // While it says so, the user of this copy waits before moving.
    std::function<bool()> holdOwnMove;
    std::vector<std::string> status;
    int joinsEnded = 0;
    int starts = 0;
    int requestChanges = 0;
    int aborts = 0;
    std::vector<std::pair<int, int>> released;
};

// Where a copy stands, for failure messages.
inline std::string Describe(const Copy& copy) {
    const GameState& s = copy.state;
    std::string text = "phase " + std::to_string(int(s.phase)) + " player " +
                       std::to_string(s.currentPlayer) + " running " + std::to_string(s.running) +
                       " mode " + std::to_string(int(s.netMode)) + " acks";
    for (int p = 1; p <= s.playerCount; ++p)
        text += " " + std::to_string(p) + ":" + std::to_string(s.players[p].ackTurn) +
                std::to_string(s.players[p].ackRoll) + std::to_string(s.players[p].ackReady) +
                std::to_string(s.players[p].ackMove);
    text += " finishAcks " + std::to_string(s.finishAcks);
    if (!copy.host.prompts.empty())
        text += " prompt '" + copy.host.prompts.back() + "'";
    for (const auto& message : copy.host.messages)
        text += " box '" + message.text + "'";
    return text + "\n";
}

inline void ExpectSameGame(const GameState& a, const GameState& b, const char* who) {
    ASSERT_EQ(a.playerCount, b.playerCount) << who;
    for (int p = 1; p <= a.playerCount; ++p) {
        EXPECT_EQ(a.players[p].figures, b.players[p].figures) << who << " seat " << p;
        EXPECT_EQ(a.players[p].place, b.players[p].place) << who << " seat " << p;
        EXPECT_EQ(a.players[p].points, b.players[p].points) << who << " seat " << p;
    }
    EXPECT_EQ(a.timesCaptured, b.timesCaptured) << who;
    EXPECT_EQ(a.nextPlace, b.nextPlace) << who;
}

inline std::shared_ptr<const PlayerPicture> TestPicture(std::uint32_t colour) {
    auto picture = std::make_shared<PlayerPicture>();
    picture->width = 100;
    picture->height = 100;
    picture->pixels.assign(100 * 100, 0xFF000000u | colour);
    return picture;
}

// Runs the copies' events and action timers until the condition holds; false on timeout.
template <typename Condition>
bool RunUntil(std::initializer_list<Copy*> copies, Condition condition,
              int timeoutMilliseconds = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        for (Copy* copy : copies)
            copy->Tick();
        std::this_thread::yield();
    }
    return true;
}

// A leader with a computer seat and two joining copies seated behind it, ready to start.
class NetGameFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(leader.net.StartListening(0)); }

    std::uint16_t Port() const { return leader.net.ListeningPort(); }

    // The join exchange up to "Warten auf Spielleiter...", seen from both sides.
    void JoinAs(Copy& copy, const std::string& name, std::uint32_t colour) {
        copy.net.SetOwnPlayer(name, TestPicture(colour));
        ASSERT_TRUE(copy.net.Join("127.0.0.1", Port()));
        ASSERT_TRUE(RunUntil({&leader, &copy}, [&] {
            const int request = leader.RequestNamed(name);
            return copy.SaidStatus("Warten auf Spielleiter...") && request != 0 &&
                   leader.net.Requests()[request - 1].picture != nullptr;
        }));
    }

    // The leader's new-game command with the given remote players, after a computer seat 1
    // unless the leader plays no seat itself.
    void StartFromLeader(const std::vector<std::pair<std::string, int>>& remote,
                         bool leaderSeat = true,
                         ComputerStrength strength = ComputerStrength::Normal) {
        GameState& state = leader.state;
        const int own = leaderSeat ? 1 : 0;
        state.playerCount = own + static_cast<int>(remote.size());
        if (leaderSeat) {
            state.players[1] = PlayerSlot{};
            state.players[1].name = "Robo";
            state.players[1].isComputer = true;
            state.players[1].strength = strength;
            state.players[1].picture = TestPicture(0x3060C0);
        }
        for (std::size_t i = 0; i < remote.size(); ++i) {
            PlayerSlot& slot = state.players[own + static_cast<int>(i) + 1];
            slot = PlayerSlot{};
            slot.name = remote[i].first;
            slot.isRemote = true;
            slot.connection = remote[i].second;
            slot.picture = leader.net.Requests()[remote[i].second - 1].picture;
        }
        state.variant = Variant::Classic;
        leader.net.SendStartNotices();
        StartGame(leader.ctx);
        leader.net.BeginWhenReady();
    }

    // Anna and Bert join, are seated at dialog seats 3 and 4 and the game starts.
    void JoinTwoAndStart(bool leaderSeat = true) {
        JoinAs(anna, "Anna", 0xFF0000);
        JoinAs(bert, "Bert", 0x00FF00);
        annaRequest = leader.RequestNamed("Anna");
        bertRequest = leader.RequestNamed("Bert");
        ASSERT_TRUE(leader.net.SeatRequest(annaRequest, 3));
        ASSERT_TRUE(leader.net.SeatRequest(bertRequest, 4));
        ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] {
            return anna.state.localSeat == 3 && bert.state.localSeat == 4;
        }));
        StartFromLeader({{"Anna", annaRequest}, {"Bert", bertRequest}}, leaderSeat);
        ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] {
            return anna.starts == 1 && bert.starts == 1 && leader.state.phase != TurnPhase::Idle;
        }));
    }

    // Plays on until the game has ended on every copy; they must all agree.
    void PlayToTheEndInAgreement() {
        ASSERT_TRUE(RunUntil(
            {&leader, &anna, &bert},
            [&] { return !leader.state.running && !anna.state.running && !bert.state.running; }))
            << "the game came to its end on every copy\n"
            << Describe(leader) << Describe(anna) << Describe(bert);
        ExpectSameGame(leader.state, anna.state, "Anna's copy");
        ExpectSameGame(leader.state, bert.state, "Bert's copy");
    }

    // The game is played across the network: moves reach every copy.
    void ExpectPlayGoesOn() {
        ASSERT_TRUE(RunUntil({&leader, &anna, &bert},
                             [&] {
                                 return leader.state.moveCounter > 0 &&
                                        anna.state.moveCounter > 0 && bert.state.moveCounter > 0;
                             }))
            << Describe(leader) << Describe(anna) << Describe(bert);
    }

    Copy leader{1};
    Copy anna{2};
    Copy bert{3};
    int annaRequest = 0;
    int bertRequest = 0;
};

} // namespace zorbel::testing
