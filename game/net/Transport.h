#pragma once

#include "game/net/Frames.h"
#include "game/net/MessageLink.h"
#include "game/net/UiHandover.h"

#include <array>
#include <atomic>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorbel::net {

// Moves opaque messages between the game leader and the joining copies over TCP: splits them
// into acknowledged chunks, reassembles what arrives and keeps every complete message until the
// user-interface thread (the thread that created the object) takes it with deliverWaiting.
// Connections are named by a number ("socket") that is never reused within one object, so a
// message's sender is its connection and not its address text.
//
// Every connection has a budget, so that no peer can make this side slow, deaf or large, or
// starve the other peers: the message codes it may send (others are dropped on arrival), the
// messages per second it may send (a flooder is dropped), the messages and bytes that may wait
// for the user-interface thread (beyond that its connection is not read until they are taken),
// the frames it may leave unread (a peer that does not read is dropped) and the messages that
// may wait for its acknowledgement. A connection that has not asked for a seat within a few
// seconds is closed.
class Transport : public MessageLink {
public:
    using SentHandler = std::function<void(int code)>;

    static constexpr int kOutgoingEntries = 300;
    static constexpr std::size_t kRingBytes = 64 * 1024;
    static constexpr std::size_t kReceiveBytes = 15000;
    // Connections that asked for a seat or hold one, and those that have not asked yet; the
    // oldest of the latter makes room for a newcomer.
    static constexpr int kMaxPeers = 16;
    static constexpr int kMaxStrangers = 16;
    static constexpr std::chrono::milliseconds kStrangerTimeout{10000};
    // Data messages waiting for the peer's acknowledgement. Together they stay below the
    // outgoing table's size, so no peer can take the entries the others need.
    static constexpr int kPendingPerPeer = 16;
    static constexpr int kPendingPerStranger = 2;
    static_assert(kMaxPeers * kPendingPerPeer + kMaxStrangers * kPendingPerStranger <=
                  kOutgoingEntries);
    // What may wait for the user-interface thread, and be assembled, per connection.
    static constexpr std::size_t kWaitingMessagesPerConnection = 256;
    static constexpr std::size_t kBytesPerConnection = 2 * kMaxMessageBytes;
    static constexpr std::size_t kOpenMessagesPerConnection = 16;
    // Messages a peer may send in a burst, and on average per second: far more than a game
    // needs even when the computer plays every seat with no delays, far less than a flood.
    static constexpr int kMessageBurst = 10000;
    static constexpr int kMessagesPerSecond = 2000;
    // Frames a peer has not read yet.
    static constexpr std::size_t kUnsentBytesPerConnection = 256 * 1024;
    // What is still sent after Shutdown.
    static constexpr std::chrono::milliseconds kLastSendTime{500};
    // How long Shutdown waits, for all connections together, for the peers to close their ends.
    static constexpr std::chrono::milliseconds kGoodbyeTime{300};
    // Looking the leader's name up, and then connecting to its addresses.
    static constexpr std::chrono::milliseconds kLookupTime{10000};
    static constexpr std::chrono::milliseconds kConnectTime{10000};
    // Messages handed over in one deliverWaiting call at most.
    static constexpr std::size_t kDeliveryBatch = 64;

    Transport();
    ~Transport() override;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    // A message has left for its peer; on the user-interface thread, from deliverWaiting.
    SentHandler onSent;

    // The codes new connections may send, until setAcceptedCodes or admit says otherwise.
    void setAcceptedCodes(const CodeSet& codes) override;
    void setAcceptedCodes(int socket, const CodeSet& codes) override;
    // The connection belongs to a peer that asked for a seat or holds one: it is no longer
    // timed out and counts against kMaxPeers. False when that many are connected already.
    bool admit(int socket, const CodeSet& codes) override;
    // For tests: how long a connection that has not been admitted stays open.
    void setStrangerTimeout(std::chrono::milliseconds timeout) override {
        strangerTimeout_ = timeout;
    }

    // Leader: listens on all local IPv6 and IPv4 addresses, or on the IPv4 ones alone where the
    // system has no IPv6 (port 0 picks a free one), and starts the sender and listening threads.
    bool startServer(std::uint16_t port = kGamePort) override;
    std::uint16_t listeningPort() const override { return listeningPort_; }
    // Client: starts the sender and a thread that looks the host up (at most kLookupTime), tries
    // each of its addresses in turn (all within kConnectTime) and sends the first message (the
    // join request). When no connection can be made, a box says why and onClosed reports
    // clientSocket(). False when this object has connected or listened before.
    bool connect(const std::string& host, std::uint16_t port,
                 std::vector<std::uint8_t> first) override;
    int clientSocket() const override { return clientSocket_; }

    // Queue a message for a connection; false when the connection is gone, the message is empty
    // or too long, the outgoing table is full or the network has been shut down. A peer that
    // leaves too many messages unacknowledged is disconnected.
    bool queueMessage(int socket, std::vector<std::uint8_t> bytes) override;

    bool isConnected(int socket) override;
    void close(int socket) override;

    // User-interface thread: hands what has arrived to the handlers, in arrival order, at most
    // kDeliveryBatch messages at a time (onWaiting comes again for the rest). Returns how many
    // were handed over. A call from inside a handler returns 0 at once.
    std::size_t deliverWaiting() override;
    // Messages and notices that wait for deliverWaiting.
    std::size_t waiting() override;

    // Stops every thread (a single-frame message queued just before still goes out), closes
    // every socket and drops all messages. The object is done afterwards.
    void shutdown() override;
    bool isShutDown() const { return shutDown_; }

    struct Peer;

private:
    struct OutgoingEntry {
        bool inUse = false;
        std::shared_ptr<Peer> connection;
        std::uint64_t order = 0; // queueing order: first frames leave in this order
        std::vector<std::uint8_t> bytes;
        std::size_t remaining = 0;
        std::uint16_t nextChunk = 0;
        int ackedChunk = -1; // the newest chunk of this message the peer acknowledged
    };
    // Something for the user-interface thread.
    struct Delivery {
        // ConnectFailed: the box that says why, then the closing of the client connection.
        enum class Kind { Message, Sent, Box, Closed, ConnectFailed } kind;
        std::shared_ptr<Peer> connection; // messages and closings
        std::vector<std::uint8_t> bytes;  // a message
        int code = 0;                     // a sent message's code
        std::string text;                 // a box
    };
    enum class FrameResult { More, Full, Lost };

    void startWorkers();
    int newSocketNumber();
    std::shared_ptr<Peer> addConnection(int fd, int socket, bool admitted);
    std::shared_ptr<Peer> findConnection(int socket);
    void drop(Peer& connection);
    void makeRoomForStranger();
    void reapFinishedConnections();
    void box(const std::string& text);
    void deliver(Delivery delivery);
    void announceWaiting();
    void wakeSender();

    // Sender: one pass over the outgoing table and the connections' unsent frames, then a wait
    // until there is more to do. False once it has sent the last frames after a stop.
    bool senderStep();
    void fillConnections(bool stopping);
    void freeOutgoing(int index);
    void sendLastFrames();

    // Client's way to the leader, leader's accept loop and one connection's receive loop.
    void connectInBackground(const std::string& host, std::uint16_t port,
                             std::vector<std::uint8_t> first);
    void acceptLoop();
    void receiveLoop(Peer& connection);
    bool peerAddress(Peer& connection);
    int receiveTimeout(const Peer& connection) const;
    // Takes whole frames from the ring until it is empty or the connection's budget is full.
    FrameResult frameStep(Peer& connection);
    bool hasRoom(const Peer& connection);
    bool hasRoomLocked(const Peer& connection) const;
    bool waitForRoom(Peer& connection);
    void handleAck(Peer& connection, const AckFrame& ack);
    FrameResult handleData(Peer& connection, const DataFrameHeader& header,
                           const std::uint8_t* bytes);
    bool withinRate(Peer& connection);
    void complete(Peer& connection, std::vector<std::uint8_t> message);

    std::thread::id uiThread_;
    UiHandover handover_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> shutDown_ = false;
    int stopRead_ = -1; // readable for good once stopping
    int stopWrite_ = -1;
    int senderWake_ = -1; // an eventfd: the sender has something to do
    int listenFd_ = -1;
    std::uint16_t listeningPort_ = 0;
    int clientSocket_ = 0;
    bool started_ = false;
    std::atomic<std::chrono::milliseconds> strangerTimeout_ = kStrangerTimeout;

    std::mutex outgoingMutex_;
    std::array<OutgoingEntry, kOutgoingEntries + 1> outgoing_{}; // entries 1..300
    int highestUsed_ = 0;
    std::uint64_t nextOrder_ = 0;

    // The deliveries, the accepted codes and what waits per connection.
    std::mutex incomingMutex_;
    std::condition_variable roomMade_;
    std::deque<Delivery> deliveries_;
    CodeSet defaultCodes_ = ~CodeSet{}; // every code until the owner says otherwise
    bool delivering_ = false;           // user-interface thread only
    std::atomic<bool> waitingPosted_ = false;

    std::mutex connectionsMutex_;
    std::vector<std::shared_ptr<Peer>> connections_;
    int nextSocket_ = 1;

    std::jthread sender_;
    std::jthread acceptor_;
    std::jthread connector_;
};

} // namespace zorbel::net
