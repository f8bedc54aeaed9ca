// What a message costs between the socket and the game, and how soon a leader answers a join
// after a flood.

#include "game/core/GameSession.h"
#include "game/net/NetGame.h"
#include "game/net/Transport.h"
#include "tests/net/NetTestSupport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace zorbel;
using namespace zorbel::testing;

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "net_transport_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

std::vector<std::uint8_t> codeMessages(int code, std::uint32_t count) {
    std::vector<std::uint8_t> message(6, 0);
    message[0] = static_cast<std::uint8_t>(code);
    message[1] = 6;
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t id = 1; id <= count; ++id) {
        const auto frame = dataFrame(id, message);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// Messages from one peer until every one of them has reached the user-interface thread.
void BM_HandOverPerMessage(benchmark::State& state) {
    application();
    const auto count = static_cast<std::uint32_t>(state.range(0));
    const auto stream = codeMessages(55, count);
    for (auto _ : state) {
        zorbel::net::Transport network;
        std::size_t received = 0;
        network.onMessage = [&](const std::string&, int, const std::vector<std::uint8_t>&) {
            ++received;
        };
        network.startServer(0);
        RawPeer peer;
        peer.connect(network.listeningPort());
        BackgroundSend send(peer, stream);
        while (received < count) {
            if (network.deliverWaiting() == 0)
                QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HandOverPerMessage)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A leader that answers joins.
struct Leader : zorbel::net::NetGameObserver {
    Leader() { net.startListening(0); }
    void messagesWaiting() override { net.handleWaitingMessages(); }

    zorbel::core::GameRandom random{1};
    zorbel::core::GameSession session{random};
    zorbel::net::NetGame net{session, *this};
};

// 100,000 tiny messages from a stranger, then a join request from someone else: the time from
// the end of the flood until the join is answered.
void BM_JoinAnsweredAfterFlood(benchmark::State& state) {
    application();
    const auto flood = codeMessages(200, 100000);
    const auto join = dataFrame(1, {1, 6, 0, 0, 0, 0});
    for (auto _ : state) {
        Leader leader;
        RawPeer flooder;
        flooder.connect(leader.net.listeningPort());
        flooder.send(flood); // returns early when the leader drops the flooder
        const auto start = std::chrono::steady_clock::now();
        RawPeer joining;
        joining.connect(leader.net.listeningPort());
        joining.send(join);
        std::vector<std::uint8_t> inbox;
        for (;;) {
            QCoreApplication::processEvents();
            joining.drainInto(inbox);
            const StreamFrames frames = splitStream(inbox);
            if (!frames.messages.empty() && frames.messages[0][0] == 2)
                break;
        }
        const std::chrono::duration<double> answered = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(answered.count());
    }
}
BENCHMARK(BM_JoinAnsweredAfterFlood)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
