/*
 * Checks the network transport over loopback connections, mostly against a raw peer that reads and
 * writes single frames. RecordingNetwork stores what the transport's handlers report, and the
 * tests pump events until the expected entries are there, since results arrive asynchronously. Two
 * fixtures prepare a connection from either direction: a client whose join has already been
 * acknowledged, and a leader with one peer connected. The remaining tests build their own ends to
 * cover addresses, failed connections and shutdown. One shutdown test needs the game's fixed port
 * to be free.
 */
#include "game/net/Transport.h"

#include "game/net/LeaderConnection.h"
#include "tests/net/NetTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <netdb.h>
#include <string>

using namespace zorbel;
using namespace zorbel::testing;

namespace {

struct Received {
    std::string peer;
    int socket = 0;
    std::vector<std::uint8_t> message;
};

struct Box {
    std::string text;
    std::string caption;
    bool error = false;
};

// A Transport with its handlers recording what reaches the user-interface thread.
struct RecordingNetwork {
    RecordingNetwork() {
        network.onMessage = [this](const std::string& peer, int socket,
                                   const std::vector<std::uint8_t>& message) {
            received.push_back({peer, socket, message});
        };
        network.onSent = [this](int code) {
            sent.push_back(code);
        };
        network.onBox = [this](const std::string& text, const std::string& caption, bool error) {
            boxes.push_back({text, caption, error});
        };
        network.onClosed = [this](int socket) {
            closed.push_back(socket);
        };
        // Draining on every announcement lets a test wait on the recorded vectors alone; a test
        // that must control the timing replaces this handler.
        network.onWaiting = [this] {
            network.deliverWaiting();
        };
    }
    // n counts everything since the vector was last cleared, not new arrivals; false means the
    // count was not reached.
    bool waitForMessages(std::size_t n) {
        return pumpUntil([&] { return received.size() >= n; });
    }

    zorbel::net::Transport network;
    std::vector<Received> received;
    std::vector<int> sent;
    std::vector<Box> boxes;
    std::vector<int> closed;
};

// A client Transport connected to a raw leader that has taken the join request.
class ClientTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::uint16_t port = leader_.listen();
        ASSERT_TRUE(client_.network.connect("127.0.0.1", port, zorbel::net::codeMessage(1)));
        ASSERT_TRUE(leader_.accept());
        const auto join = leader_.receiveDataAndAck();
        ASSERT_EQ(join.bytes, (std::vector<std::uint8_t>{1, 6, 0, 0, 0, 0}));
        ASSERT_TRUE(join.header.last);
        // Waiting for the join's sent notice here fixes its place at index 0, so a test's own
        // first message is entry 1.
        ASSERT_TRUE(pumpUntil([&] { return client_.sent.size() == 1; }));
        EXPECT_EQ(client_.sent[0], 1);
    }

    RawPeer leader_;
    RecordingNetwork client_;
};

TEST_F(ClientTransportTest, MessageOfOneChunkGoesInOneFrame) {
    // Exactly one full chunk: this very frame must be marked last, rather than being followed by
    // an empty one.
    const auto message = pattern(zorbel::net::kChunkBytes, 42);
    ASSERT_TRUE(client_.network.queueMessage(client_.network.clientSocket(), message));
    const auto frame = leader_.receiveDataAndAck();
    EXPECT_EQ(frame.header.chunk, 0);
    EXPECT_EQ(frame.header.total, zorbel::net::kChunkBytes);
    EXPECT_TRUE(frame.header.last);
    EXPECT_EQ(frame.bytes, message);
    ASSERT_TRUE(pumpUntil([&] { return client_.sent.size() == 2; }));
    EXPECT_EQ(client_.sent[1], 42) << "the sent notice names the message's code";
}

TEST_F(ClientTransportTest, NextChunkWaitsForTheAcknowledgement) {
    // One byte over a chunk gives two frames: kChunkBytes bytes in chunk 0 and a single byte in
    // chunk 1.
    const auto message = pattern(zorbel::net::kChunkBytes + 1, 43);
    ASSERT_TRUE(client_.network.queueMessage(client_.network.clientSocket(), message));
    // Read without acknowledging, so the sender is left waiting.
    const auto first = leader_.receiveFrame();
    ASSERT_FALSE(first.isAck);
    EXPECT_EQ(first.header.length, zorbel::net::kChunkBytes);
    EXPECT_FALSE(first.header.last);
    EXPECT_TRUE(leader_.quiet(200)) << "chunk 1 must wait for the acknowledgement of chunk 0";

    // An acknowledgement of another chunk does not release it either.
    leader_.send(zorbel::net::encodeAckFrame({first.header.id, 5}));
    EXPECT_TRUE(leader_.quiet(100));

    leader_.send(zorbel::net::encodeAckFrame({first.header.id, 0}));
    const auto second = leader_.receiveDataAndAck();
    EXPECT_EQ(second.header.id, first.header.id);
    EXPECT_EQ(second.header.chunk, 1);
    EXPECT_EQ(second.header.length, 1);
    EXPECT_TRUE(second.header.last);
    auto joined = first.bytes;
    joined.insert(joined.end(), second.bytes.begin(), second.bytes.end());
    EXPECT_EQ(joined, message);
    // The notice comes per message, not per chunk: the join and this one make two.
    ASSERT_TRUE(pumpUntil([&] { return client_.sent.size() == 2; }));
}

TEST_F(ClientTransportTest, CodeAndTextMessagesHaveTheirLayout) {
    const int socket = client_.network.clientSocket();
    // Both are queued before the leader reads anything, so the frames also show that they leave in
    // this order.
    client_.network.sendCode(socket, 55);
    client_.network.sendText(socket, 3, "Anna");
    EXPECT_EQ(leader_.receiveDataAndAck().bytes, (std::vector<std::uint8_t>{55, 6, 0, 0, 0, 0}));
    EXPECT_EQ(leader_.receiveDataAndAck().bytes,
              (std::vector<std::uint8_t>{3, 5, 0, 0, 0, 'A', 'n', 'n', 'a', 0, 0}));
}

// A read may end anywhere in the stream. The acknowledgement must take effect although the bytes
// after it are not a complete frame, and those ten bytes must be kept until the rest comes.
TEST_F(ClientTransportTest, AcknowledgementArrivingWithTheStartOfADataFrame) {
    const auto outgoing = pattern(zorbel::net::kChunkBytes + 1, 44);
    client_.network.queueMessage(client_.network.clientSocket(), outgoing);
    const auto first = leader_.receiveFrame();
    ASSERT_EQ(first.header.length, zorbel::net::kChunkBytes);

    const auto incoming = pattern(100, 9);
    const auto data = dataFrame(7, incoming);
    auto burst = zorbel::net::encodeAckFrame({first.header.id, 0});
    burst.insert(burst.end(), data.begin(), data.begin() + 10);
    leader_.send(burst);
    // Chunk 1 can appear only if the acknowledgement was handled while the data frame was
    // incomplete, as its remainder has not been sent yet.
    const auto second = leader_.receiveFrame();
    EXPECT_EQ(second.header.chunk, 1) << "the acknowledgement was taken";

    leader_.send(std::vector<std::uint8_t>(data.begin() + 10, data.end()));
    ASSERT_TRUE(client_.waitForMessages(1));
    EXPECT_EQ(client_.received[0].message, incoming);
    EXPECT_EQ(client_.received[0].socket, client_.network.clientSocket());
    EXPECT_EQ(client_.received[0].peer, "127.0.0.1");
}

// A leader Transport and a raw joining copy.
class LeaderTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 avoids depending on a fixed port; the peer asks for the one actually in use.
        ASSERT_TRUE(leader_.network.startServer(0));
        ASSERT_TRUE(peer_.connect(leader_.network.listeningPort()));
    }

    RecordingNetwork leader_;
    RawPeer peer_;
};

TEST_F(LeaderTransportTest, FrameSplitAcrossReadsIsAssembled) {
    const auto message = pattern(300, 3);
    const auto frame = dataFrame(1, message);
    // The cuts leave the leader with 3 bytes, 12 bytes and all but the last byte; none may yield a
    // message before the remainder arrives.
    for (std::size_t cut : {std::size_t{3}, std::size_t{12}, frame.size() - 1}) {
        // Cleared so that waiting for one message means this round's. Each round reuses id 1, so a
        // finished message's id must be usable again.
        leader_.received.clear();
        peer_.send(std::vector<std::uint8_t>(frame.begin(), frame.begin() + cut));
        pumpBriefly();
        EXPECT_TRUE(leader_.received.empty()) << "cut at " << cut;
        peer_.send(std::vector<std::uint8_t>(frame.begin() + cut, frame.end()));
        ASSERT_TRUE(leader_.waitForMessages(1));
        EXPECT_EQ(leader_.received[0].message, message);
        // Read in every round, so that each acknowledgement is matched to the frame just sent.
        const auto ack = peer_.receiveFrame();
        ASSERT_TRUE(ack.isAck);
        EXPECT_EQ(ack.ack.id, 1u);
        EXPECT_EQ(ack.ack.chunk, 0);
    }
}

TEST_F(LeaderTransportTest, SeveralFramesInOneReadAreAllHandledInOrder) {
    // Three chunks, the last of 5 bytes. Message 3 is placed between chunks 1 and 2, so the leader
    // must keep the unfinished message 2 apart by its id.
    const auto big = pattern(2 * zorbel::net::kChunkBytes + 5, 69);
    auto burst = join(dataFrame(1, pattern(6, 3)), dataFrame(2, big, 0));
    burst = join(burst, dataFrame(2, big, 1));
    burst = join(burst, dataFrame(3, pattern(6, 55)));
    burst = join(burst, dataFrame(2, big, 2));
    peer_.send(burst);
    ASSERT_TRUE(leader_.waitForMessages(3));
    EXPECT_EQ(leader_.received[0].message[0], 3);
    // The long message completes last; it is handed over whole, after the first one.
    const bool bigSecond = leader_.received[1].message == big;
    // Either order of the last two messages passes: if the long one is at index 1, the short one
    // with code 55 must be at 2, and the reverse.
    EXPECT_EQ(leader_.received[bigSecond ? 1 : 2].message, big);
    EXPECT_EQ(leader_.received[bigSecond ? 2 : 1].message[0], 55);
    // One acknowledgement per frame, not per message: 1 for the first, 3 for the long one and 1
    // for the last.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(peer_.receiveFrame().isAck);
}

TEST_F(LeaderTransportTest, MessagesFromTwoConnectionsAreToldApartByConnection) {
    RawPeer second;
    ASSERT_TRUE(second.connect(leader_.network.listeningPort()));
    peer_.send(dataFrame(1, pattern(6, 3)));
    // Waiting here fixes the order: entry 0 belongs to peer_ and entry 1 to second.
    ASSERT_TRUE(leader_.waitForMessages(1));
    second.send(dataFrame(1, pattern(6, 3)));
    ASSERT_TRUE(leader_.waitForMessages(2));
    // Both come from the same address, so only the socket tells them apart.
    EXPECT_EQ(leader_.received[0].peer, leader_.received[1].peer);
    EXPECT_NE(leader_.received[0].socket, leader_.received[1].socket);

    leader_.network.sendCode(leader_.received[1].socket, 12);
    // The acknowledgement of its own message stands in the stream ahead of the reply.
    EXPECT_TRUE(second.receiveFrame().isAck);
    EXPECT_EQ(second.receiveDataAndAck().bytes[0], 12);
    // Its own acknowledgement has to be read first, or the check for silence would meet those
    // bytes.
    EXPECT_TRUE(peer_.receiveFrame().isAck);
    EXPECT_TRUE(peer_.quiet(100)) << "the reply went to the other connection only";
}

TEST_F(LeaderTransportTest, CodesAConnectionMayNotSendAreDroppedOnArrival) {
    // Waiting for this message makes sure the leader has taken the connection under the old code
    // set; connecting alone can succeed on the peer's side before that.
    peer_.send(dataFrame(1, pattern(6, 200)));
    ASSERT_TRUE(leader_.waitForMessages(1));
    zorbel::net::Transport::CodeSet codes;
    codes.set(3);
    leader_.network.setAcceptedCodes(codes); // for connections from now on
    RawPeer limited;
    ASSERT_TRUE(limited.connect(leader_.network.listeningPort()));
    // Code 200 goes first, so by the time code 3 arrives the leader has dealt with it, and entry 1
    // holding 3 shows that it was not handed over.
    limited.send(join(dataFrame(1, pattern(6, 200)), dataFrame(2, pattern(6, 3))));
    ASSERT_TRUE(leader_.waitForMessages(2));
    EXPECT_EQ(leader_.received[1].message[0], 3);
    // Both were taken from the stream, so both are acknowledged.
    EXPECT_EQ(limited.receiveFrame().ack.id, 1u);
    EXPECT_EQ(limited.receiveFrame().ack.id, 2u);

    // The connection made before keeps every code; its end is reported once it has gone.
    peer_.send(dataFrame(2, pattern(6, 200)));
    ASSERT_TRUE(leader_.waitForMessages(3));
    EXPECT_EQ(leader_.received[2].message[0], 200);
    const int socket = leader_.received[2].socket;
    EXPECT_TRUE(leader_.network.isConnected(socket));
    peer_.close();
    ASSERT_TRUE(pumpUntil([&] { return !leader_.closed.empty(); }));
    // The vector must hold this one socket, reported once.
    EXPECT_EQ(leader_.closed, std::vector<int>{socket});
    EXPECT_FALSE(leader_.network.isConnected(socket));
    EXPECT_FALSE(leader_.network.sendCode(socket, 6)) << "nothing is queued for a gone peer";
}

// The game turns an announcement away while one of its steps runs, and takes what waits at the
// end of that step. A message handled in such a step must not leave later arrivals unannounced.
TEST_F(LeaderTransportTest, ArrivalsAfterATurnedAwayAnnouncementAreAnnouncedAgain) {
    bool inHandler = false;
    int turnedAway = 0;
    // Replaces the fixture's handler, which would drain even while a message handler runs.
    leader_.network.onWaiting = [&] {
        if (inHandler)
            ++turnedAway;
        else
            leader_.network.deliverWaiting();
    };
    leader_.network.onMessage = [&](const std::string& peerName, int socket,
                                    const std::vector<std::uint8_t>& message) {
        leader_.received.push_back({peerName, socket, message});
        if (leader_.received.size() != 1)
            return;
        // The first message's handler waits with events running until the second has come.
        inHandler = true;
        peer_.send(dataFrame(2, pattern(6, 3)));
        // Pumping here nests event handling inside deliverWaiting, so the second message's
        // announcement comes while inHandler is set and is refused.
        pumpUntil([&] { return turnedAway > 0; });
        inHandler = false;
    };
    peer_.send(dataFrame(1, pattern(6, 3)));
    ASSERT_TRUE(leader_.waitForMessages(2));
    EXPECT_EQ(turnedAway, 1);

    // Nothing is waiting now, so only a fresh announcement can bring this message in; a transport
    // that still counted the refused one as pending would stay silent.
    peer_.send(dataFrame(3, pattern(6, 3)));
    EXPECT_TRUE(leader_.waitForMessages(3)) << "the third message waits unannounced";
}

// The leader listens on IPv4 and IPv6 at once. A joining copy finds it by name or by either
// address, and the leader names each peer by its address as people write it: an IPv4 peer of
// the IPv6 socket as "127.0.0.1", not as "::ffff:127.0.0.1".
TEST(TransportTest, ClientsReachTheLeaderByNameAndByEitherAddress) {
    if (!hasIpv6Loopback())
        GTEST_SKIP() << "this system has no IPv6";
    RecordingNetwork leader;
    ASSERT_TRUE(leader.network.startServer(0));
    struct Case {
        const char* host;
        std::vector<std::string> peers; // what the leader may see
    };
    const Case cases[] = {
        {"127.0.0.1", {"127.0.0.1"}},
        {"::1", {"::1"}},
        {"localhost", {"127.0.0.1", "::1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // One leader serves all cases, so its record grows; each case waits for one entry more
        // than it found.
        const std::size_t before = leader.received.size();
        RecordingNetwork client;
        ASSERT_TRUE(client.network.connect(c.host, leader.network.listeningPort(),
                                           zorbel::net::codeMessage(1)));
        ASSERT_TRUE(leader.waitForMessages(before + 1));
        const Received& join = leader.received.back();
        EXPECT_EQ(join.message, (std::vector<std::uint8_t>{1, 6, 0, 0, 0, 0}));
        // localhost may lead to either address family, hence a list of allowed peers.
        EXPECT_NE(std::find(c.peers.begin(), c.peers.end(), join.peer), c.peers.end()) << join.peer;
        // A name with two addresses must not raise an error box on the way to a working
        // connection.
        EXPECT_TRUE(client.boxes.empty());
        EXPECT_TRUE(client.network.isConnected(client.network.clientSocket()));
    }
}

// Nobody listens, or nobody knows the name: the box says so, naming the host it could not
// find, and the client connection is reported closed.
TEST(TransportTest, ConnectFailuresSayWhatWentWrong) {
    RawPeer bound;
    const std::uint16_t freePort = bound.listen();
    bound.close(); // the port is free now and nobody listens on it
    const std::string refused =
        "Es konnte keine Verbindung zur angegebenen Adresse aufgebaut werden.\r\r"
        "Überprüfen Sie die Adresse und/oder Einstellungen der Firewall und versuchen Sie es "
        "erneut.";
    struct Case {
        const char* host;
        std::string text; // the box's text, or a part of it
    };
    // The .invalid ending is reserved for names that do not resolve. Only the quoted host name is
    // looked for in that case, since the rest of the text depends on the error the resolver
    // returns.
    std::vector<Case> cases = {{"127.0.0.1", refused},
                               {"zorbel-leader.invalid", "\"zorbel-leader.invalid\""}};
    if (hasIpv6Loopback())
        cases.push_back({"::1", refused});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        RecordingNetwork client;
        EXPECT_TRUE(client.network.connect(c.host, freePort, zorbel::net::codeMessage(1)))
            << "connecting goes on in the background";
        // The box is checked right after the close notice, so it must have been shown by then.
        ASSERT_TRUE(pumpUntil([&] { return !client.closed.empty(); }));
        EXPECT_EQ(client.closed, std::vector<int>{client.network.clientSocket()});
        ASSERT_EQ(client.boxes.size(), 1u);
        EXPECT_EQ(client.boxes[0].caption, "Verbindungsfehler");
        EXPECT_TRUE(client.boxes[0].error);
        EXPECT_NE(client.boxes[0].text.find(c.text), std::string::npos) << client.boxes[0].text;
        // The caller still has the socket number after the failure, but nothing more can be queued
        // on it.
        EXPECT_FALSE(client.network.sendCode(client.network.clientSocket(), 55));
    }
}

// Passes resolver error codes straight to the text function, since a real lookup cannot be made to
// fail in each of these ways on demand.
TEST(TransportTest, AFailedLookupSaysWhatIsWrongWithTheName) {
    const std::string checkAddress = "\r\rÜberprüfen Sie die Adresse und versuchen Sie es erneut.";
    // EAI_AGAIN is a temporary failure, so its text points to the network connection; the other
    // two share the advice to check the address.
    const struct {
        int error;
        std::string text;
    } cases[] = {
        {EAI_NONAME, "Der Rechner \"spiel.example\" ist nicht bekannt." + checkAddress},
        {EAI_AGAIN, "Der Namensdienst hat zu \"spiel.example\" nicht rechtzeitig geantwortet.\r\r"
                    "Überprüfen Sie die Verbindung zum Netzwerk und versuchen Sie es erneut."},
        {EAI_FAIL, "Die Adresse \"spiel.example\" konnte nicht aufgelöst werden." + checkAddress},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zorbel::net::lookupFailure("spiel.example", c.error), c.text) << c.error;
}

TEST(TransportTest, ShutdownSendsTheLastMessageAndFreesThePortAtOnce) {
    // Held by pointer so that this leader can be destroyed before the next one takes the port.
    auto leader = std::make_unique<RecordingNetwork>();
    ASSERT_TRUE(leader->network.startServer(zorbel::net::kGamePort))
        << "port 8888 is taken on this machine";
    RawPeer peer;
    ASSERT_TRUE(peer.connect(zorbel::net::kGamePort));
    peer.send(dataFrame(1, pattern(6, 1)));
    ASSERT_TRUE(leader->waitForMessages(1));
    EXPECT_TRUE(peer.receiveFrame().isAck);

    // Queued and followed at once by shutdown, so the frame has to be flushed before the
    // connection closes.
    leader->network.sendCode(leader->received[0].socket, 64);
    leader->network.shutdown();
    EXPECT_TRUE(leader->network.isShutDown());
    EXPECT_EQ(peer.receiveFrame().header.length, 6) << "the abort queued before went out";
    // The end of the stream comes after the frame, not instead of it.
    EXPECT_TRUE(peer.closedByPeer());
    EXPECT_FALSE(leader->network.sendCode(1, 2)) << "nothing is queued after shutdown";
    leader.reset();

    // The leader's side closed first, which normally leaves TCP state on the port for a while;
    // listening must succeed all the same.
    RecordingNetwork next;
    EXPECT_TRUE(next.network.startServer(zorbel::net::kGamePort));
    EXPECT_TRUE(next.boxes.empty());
    // A real connection shows that the new leader listens, not merely that startServer returned
    // true.
    RawPeer again;
    EXPECT_TRUE(again.connect(zorbel::net::kGamePort));
}

TEST(TransportTest, ShutdownFromInsideTheMessageHandlerReturns) {
    RecordingNetwork leader;
    ASSERT_TRUE(leader.network.startServer(0));
    // Shutdown runs here while deliverWaiting is still on the stack, so it must not wait for that
    // call to finish.
    leader.network.onMessage = [&](const std::string&, int socket,
                                   const std::vector<std::uint8_t>& message) {
        leader.received.push_back({{}, socket, message});
        leader.network.shutdown();
    };
    RawPeer peer;
    ASSERT_TRUE(peer.connect(leader.network.listeningPort()));
    // Both messages go in one burst, so the second may already be waiting when the first one's
    // handler shuts down.
    peer.send(join(dataFrame(1, pattern(6, 1)), dataFrame(2, pattern(6, 2))));
    ASSERT_TRUE(leader.waitForMessages(1));
    EXPECT_TRUE(leader.network.isShutDown());
    // Gives the second message time to show up before the count is checked.
    pumpBriefly();
    EXPECT_EQ(leader.received.size(), 1u) << "nothing is handed over after shutdown";
}

} // namespace
