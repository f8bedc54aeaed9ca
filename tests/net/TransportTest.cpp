#include "tests/net/NetTestSupport.h"
#include "game/net/Transport.h"

#include <gtest/gtest.h>
#include <memory>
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
        network.OnMessage = [this](const std::string& peer, int socket,
                                   const std::vector<std::uint8_t>& message) {
            received.push_back({peer, socket, message});
        };
        network.OnSent = [this](int code) {
            sent.push_back(code);
        };
        network.OnBox = [this](const std::string& text, const std::string& caption, bool error) {
            boxes.push_back({text, caption, error});
        };
        network.OnClosed = [this](int socket) {
            closed.push_back(socket);
        };
        network.OnWaiting = [this] {
            network.DeliverWaiting();
        };
    }
    bool WaitForMessages(std::size_t n) {
        return PumpUntil([&] { return received.size() >= n; });
    }

    Transport network;
    std::vector<Received> received;
    std::vector<int> sent;
    std::vector<Box> boxes;
    std::vector<int> closed;
};

// A client Transport connected to a raw leader that has taken the join request.
class ClientTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::uint16_t port = leader.Listen();
        ASSERT_TRUE(client.network.Connect("127.0.0.1", port));
        ASSERT_TRUE(leader.Accept());
        const auto join = leader.ReceiveDataAndAck();
        ASSERT_EQ(join.bytes, (std::vector<std::uint8_t>{1, 6, 0, 0, 0, 0}));
        ASSERT_TRUE(join.header.last);
        ASSERT_TRUE(PumpUntil([&] { return client.sent.size() == 1; }));
        EXPECT_EQ(client.sent[0], 1);
    }

    RawPeer leader;
    RecordingNetwork client;
};

TEST_F(ClientTransportTest, MessageOfOneChunkGoesInOneFrame) {
    const auto message = Pattern(kChunkBytes, 42);
    ASSERT_TRUE(client.network.QueueMessage(client.network.ClientSocket(), message));
    const auto frame = leader.ReceiveDataAndAck();
    EXPECT_EQ(frame.header.chunk, 0);
    EXPECT_EQ(frame.header.total, kChunkBytes);
    EXPECT_TRUE(frame.header.last);
    EXPECT_EQ(frame.bytes, message);
    ASSERT_TRUE(PumpUntil([&] { return client.sent.size() == 2; }));
    EXPECT_EQ(client.sent[1], 42) << "the sent notice names the message's code";
}

TEST_F(ClientTransportTest, NextChunkWaitsForTheAcknowledgement) {
    const auto message = Pattern(kChunkBytes + 1, 43);
    ASSERT_TRUE(client.network.QueueMessage(client.network.ClientSocket(), message));
    const auto first = leader.ReceiveFrame();
    ASSERT_FALSE(first.isAck);
    EXPECT_EQ(first.header.length, kChunkBytes);
    EXPECT_FALSE(first.header.last);
    EXPECT_TRUE(leader.Quiet(200)) << "chunk 1 must wait for the acknowledgement of chunk 0";

    // An acknowledgement of another chunk does not release it either.
    leader.Send(EncodeAckFrame({first.header.id, 5}));
    EXPECT_TRUE(leader.Quiet(100));

    leader.Send(EncodeAckFrame({first.header.id, 0}));
    const auto second = leader.ReceiveDataAndAck();
    EXPECT_EQ(second.header.id, first.header.id);
    EXPECT_EQ(second.header.chunk, 1);
    EXPECT_EQ(second.header.length, 1);
    EXPECT_TRUE(second.header.last);
    auto joined = first.bytes;
    joined.insert(joined.end(), second.bytes.begin(), second.bytes.end());
    EXPECT_EQ(joined, message);
    ASSERT_TRUE(PumpUntil([&] { return client.sent.size() == 2; }));
}

TEST_F(ClientTransportTest, CodeAndTextMessagesHaveTheirLayout) {
    const int socket = client.network.ClientSocket();
    client.network.SendCode(socket, 55);
    client.network.SendText(socket, 3, "Anna");
    EXPECT_EQ(leader.ReceiveDataAndAck().bytes, (std::vector<std::uint8_t>{55, 6, 0, 0, 0, 0}));
    EXPECT_EQ(leader.ReceiveDataAndAck().bytes,
              (std::vector<std::uint8_t>{3, 5, 0, 0, 0, 'A', 'n', 'n', 'a', 0, 0}));
}

TEST_F(ClientTransportTest, AcknowledgementArrivingWithTheStartOfADataFrame) {
    const auto outgoing = Pattern(kChunkBytes + 1, 44);
    client.network.QueueMessage(client.network.ClientSocket(), outgoing);
    const auto first = leader.ReceiveFrame();
    ASSERT_EQ(first.header.length, kChunkBytes);

    const auto incoming = Pattern(100, 9);
    const auto data = DataFrame(7, incoming);
    auto burst = EncodeAckFrame({first.header.id, 0});
    burst.insert(burst.end(), data.begin(), data.begin() + 10);
    leader.Send(burst);
    const auto second = leader.ReceiveFrame();
    EXPECT_EQ(second.header.chunk, 1) << "the acknowledgement was taken";

    leader.Send(std::vector<std::uint8_t>(data.begin() + 10, data.end()));
    ASSERT_TRUE(client.WaitForMessages(1));
    EXPECT_EQ(client.received[0].message, incoming);
    EXPECT_EQ(client.received[0].socket, client.network.ClientSocket());
    EXPECT_EQ(client.received[0].peer, "127.0.0.1");
}

// A leader Transport and a raw joining copy.
class LeaderTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(leader.network.StartServer(0));
        ASSERT_TRUE(peer.Connect(leader.network.ListeningPort()));
    }

    RecordingNetwork leader;
    RawPeer peer;
};

TEST_F(LeaderTransportTest, FrameSplitAcrossReadsIsAssembled) {
    const auto message = Pattern(300, 3);
    const auto frame = DataFrame(1, message);
    for (std::size_t cut : {std::size_t{3}, std::size_t{12}, frame.size() - 1}) {
        leader.received.clear();
        peer.Send(std::vector<std::uint8_t>(frame.begin(), frame.begin() + cut));
        PumpBriefly();
        EXPECT_TRUE(leader.received.empty()) << "cut at " << cut;
        peer.Send(std::vector<std::uint8_t>(frame.begin() + cut, frame.end()));
        ASSERT_TRUE(leader.WaitForMessages(1));
        EXPECT_EQ(leader.received[0].message, message);
        const auto ack = peer.ReceiveFrame();
        ASSERT_TRUE(ack.isAck);
        EXPECT_EQ(ack.ack.id, 1u);
        EXPECT_EQ(ack.ack.chunk, 0);
    }
}

TEST_F(LeaderTransportTest, SeveralFramesInOneReadAreAllHandledInOrder) {
    const auto big = Pattern(2 * kChunkBytes + 5, 69);
    auto burst = Join(DataFrame(1, Pattern(6, 3)), DataFrame(2, big, 0));
    burst = Join(burst, DataFrame(2, big, 1));
    burst = Join(burst, DataFrame(3, Pattern(6, 55)));
    burst = Join(burst, DataFrame(2, big, 2));
    peer.Send(burst);
    ASSERT_TRUE(leader.WaitForMessages(3));
    EXPECT_EQ(leader.received[0].message[0], 3);
    // The long message completes last; it is handed over whole, after the first one.
    const bool bigSecond = leader.received[1].message == big;
    EXPECT_EQ(leader.received[bigSecond ? 1 : 2].message, big);
    EXPECT_EQ(leader.received[bigSecond ? 2 : 1].message[0], 55);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(peer.ReceiveFrame().isAck);
}

TEST_F(LeaderTransportTest, MessagesFromTwoConnectionsAreToldApartByConnection) {
    RawPeer second;
    ASSERT_TRUE(second.Connect(leader.network.ListeningPort()));
    peer.Send(DataFrame(1, Pattern(6, 3)));
    ASSERT_TRUE(leader.WaitForMessages(1));
    second.Send(DataFrame(1, Pattern(6, 3)));
    ASSERT_TRUE(leader.WaitForMessages(2));
    EXPECT_EQ(leader.received[0].peer, leader.received[1].peer);
    EXPECT_NE(leader.received[0].socket, leader.received[1].socket);

    leader.network.SendCode(leader.received[1].socket, 12);
    EXPECT_TRUE(second.ReceiveFrame().isAck);
    EXPECT_EQ(second.ReceiveDataAndAck().bytes[0], 12);
    EXPECT_TRUE(peer.ReceiveFrame().isAck);
    EXPECT_TRUE(peer.Quiet(100)) << "the reply went to the other connection only";
}

TEST_F(LeaderTransportTest, CodesAConnectionMayNotSendAreDroppedOnArrival) {
    peer.Send(DataFrame(1, Pattern(6, 200)));
    ASSERT_TRUE(leader.WaitForMessages(1));
    Transport::CodeSet codes;
    codes.set(3);
    leader.network.SetAcceptedCodes(codes); // for connections from now on
    RawPeer limited;
    ASSERT_TRUE(limited.Connect(leader.network.ListeningPort()));
    limited.Send(Join(DataFrame(1, Pattern(6, 200)), DataFrame(2, Pattern(6, 3))));
    ASSERT_TRUE(leader.WaitForMessages(2));
    EXPECT_EQ(leader.received[1].message[0], 3);
    // Both were taken from the stream, so both are acknowledged.
    EXPECT_EQ(limited.ReceiveFrame().ack.id, 1u);
    EXPECT_EQ(limited.ReceiveFrame().ack.id, 2u);

    // The connection made before keeps every code; its end is reported once it has gone.
    peer.Send(DataFrame(2, Pattern(6, 200)));
    ASSERT_TRUE(leader.WaitForMessages(3));
    EXPECT_EQ(leader.received[2].message[0], 200);
    const int socket = leader.received[2].socket;
    EXPECT_TRUE(leader.network.IsConnected(socket));
    peer.Close();
    ASSERT_TRUE(PumpUntil([&] { return !leader.closed.empty(); }));
    EXPECT_EQ(leader.closed, std::vector<int>{socket});
    EXPECT_FALSE(leader.network.IsConnected(socket));
    EXPECT_FALSE(leader.network.SendCode(socket, 6)) << "nothing is queued for a gone peer";
}

// The game turns an announcement away while one of its steps runs, and takes what waits at the
// end of that step. A message handled in such a step must not leave later arrivals unannounced.
TEST_F(LeaderTransportTest, ArrivalsAfterATurnedAwayAnnouncementAreAnnouncedAgain) {
    bool inHandler = false;
    int turnedAway = 0;
    leader.network.OnWaiting = [&] {
        if (inHandler)
            ++turnedAway;
        else
            leader.network.DeliverWaiting();
    };
    leader.network.OnMessage = [&](const std::string& peerName, int socket,
                                   const std::vector<std::uint8_t>& message) {
        leader.received.push_back({peerName, socket, message});
        if (leader.received.size() != 1)
            return;
        // The first message's handler waits with events running until the second has come.
        inHandler = true;
        peer.Send(DataFrame(2, Pattern(6, 3)));
        PumpUntil([&] { return turnedAway > 0; });
        inHandler = false;
    };
    peer.Send(DataFrame(1, Pattern(6, 3)));
    ASSERT_TRUE(leader.WaitForMessages(2));
    EXPECT_EQ(turnedAway, 1);

    peer.Send(DataFrame(3, Pattern(6, 3)));
    EXPECT_TRUE(leader.WaitForMessages(3)) << "the third message waits unannounced";
}

TEST(TransportTest, ConnectWhereNobodyListensFails) {
    RawPeer bound;
    const std::uint16_t port = bound.Listen();
    bound.Close(); // the port is free now and nobody listens on it
    RecordingNetwork client;
    EXPECT_FALSE(client.network.Connect("127.0.0.1", port));
    ASSERT_EQ(client.boxes.size(), 1u);
    EXPECT_EQ(client.boxes[0].caption, "Verbindungsfehler");
    EXPECT_TRUE(client.boxes[0].error);
    EXPECT_EQ(client.boxes[0].text,
              "Es konnte keine Verbindung zur angegebenen Adresse aufgebaut werden.\r\r"
              "Überprüfen Sie die Adresse und/oder Einstellungen der Firewall und versuchen Sie "
              "es erneut.");
}

TEST(TransportTest, AddressMustBeDottedText) {
    RecordingNetwork client;
    EXPECT_FALSE(client.network.Connect("localhost"));
    ASSERT_EQ(client.boxes.size(), 1u);
    EXPECT_EQ(client.boxes[0].caption, "Verbindungsfehler");
}

TEST(TransportTest, ShutdownSendsTheLastMessageAndFreesThePortAtOnce) {
    auto leader = std::make_unique<RecordingNetwork>();
    ASSERT_TRUE(leader->network.StartServer(kGamePort)) << "port 8888 is taken on this machine";
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(kGamePort));
    peer.Send(DataFrame(1, Pattern(6, 1)));
    ASSERT_TRUE(leader->WaitForMessages(1));
    EXPECT_TRUE(peer.ReceiveFrame().isAck);

    leader->network.SendCode(leader->received[0].socket, 64);
    leader->network.Shutdown();
    EXPECT_TRUE(leader->network.IsShutDown());
    EXPECT_EQ(peer.ReceiveFrame().header.length, 6) << "the abort queued before went out";
    EXPECT_TRUE(peer.ClosedByPeer());
    EXPECT_FALSE(leader->network.SendCode(1, 2)) << "nothing is queued after shutdown";
    leader.reset();

    RecordingNetwork next;
    EXPECT_TRUE(next.network.StartServer(kGamePort));
    EXPECT_TRUE(next.boxes.empty());
    RawPeer again;
    EXPECT_TRUE(again.Connect(kGamePort));
}

TEST(TransportTest, ShutdownFromInsideTheMessageHandlerReturns) {
    RecordingNetwork leader;
    ASSERT_TRUE(leader.network.StartServer(0));
    leader.network.OnMessage = [&](const std::string&, int socket,
                                   const std::vector<std::uint8_t>& message) {
        leader.received.push_back({{}, socket, message});
        leader.network.Shutdown();
    };
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(leader.network.ListeningPort()));
    peer.Send(Join(DataFrame(1, Pattern(6, 1)), DataFrame(2, Pattern(6, 2))));
    ASSERT_TRUE(leader.WaitForMessages(1));
    EXPECT_TRUE(leader.network.IsShutDown());
    PumpBriefly();
    EXPECT_EQ(leader.received.size(), 1u) << "nothing is handed over after shutdown";
}

} // namespace
