#pragma once

#include "net/Frames.h"
#include "net/UiHandover.h"
#include "net/tEvents.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorbel {

class tNachrichtenSenderThread;
class tNetworkThread;
class tServerThread;
class tNachrichtenDispatcherThread;

// Moves opaque messages between the game leader and the joining copies over TCP: splits them
// into acknowledged chunks, reassembles what arrives and hands every complete message to the
// user-interface thread (the thread that created the object). Connections are named by a
// number ("socket") that is never reused within one object, so a message's sender is its
// connection and not its address text.
class tNetwork {
public:
    using MessageHandler = std::function<void(const std::string& peer, int socket,
                                              const std::vector<std::uint8_t>& message)>;
    using SentHandler = std::function<void(int code)>;
    // A transport error for the user; the caption is empty as with all of them.
    using BoxHandler =
        std::function<void(const std::string& text, const std::string& caption, bool error)>;

    static constexpr int kOutgoingEntries = 300;
    static constexpr std::size_t kIncomingEntries = 300000;
    static constexpr std::size_t kRingBytes = 64 * 1024;
    static constexpr std::size_t kReceiveBytes = 15000;
    // Bytes of unfinished incoming messages one connection may hold.
    static constexpr std::size_t kOpenBytesPerConnection = 2 * kMaxMessageBytes;
    static constexpr int kMaxConnections = 16;
    static constexpr int kSendTimeoutMilliseconds = 5000;
    static constexpr int kConnectTimeoutMilliseconds = 10000;

    tNetwork();
    ~tNetwork();
    tNetwork(const tNetwork&) = delete;
    tNetwork& operator=(const tNetwork&) = delete;

    // Handlers run on the user-interface thread; install them before starting.
    MessageHandler OnMessage;
    SentHandler OnSent;
    BoxHandler OnBox;

    // Leader: listens on all local addresses (port 0 picks a free one) and starts the sender,
    // listening and dispatcher threads.
    bool StartServer(std::uint16_t port = kGamePort);
    std::uint16_t ListeningPort() const { return listeningPort_; }
    // Client: connects to a dotted IPv4 address, starts the threads and sends the join
    // request (code 1). False, after a box, when no connection could be made.
    bool Connect(const std::string& address, std::uint16_t port = kGamePort);
    int ClientSocket() const { return clientSocket_; }

    // Queue a message for a connection; false when the outgoing table is full, the message
    // is empty or too long, or the network has been shut down.
    bool QueueMessage(int socket, std::vector<std::uint8_t> bytes);
    bool SendCode(int socket, int code);
    bool SendText(int socket, int code, const std::string& text);

    // Stops every thread (a single-frame message queued just before still goes out), closes
    // every socket and drops all messages. The object is done afterwards.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }

private:
    friend class tNachrichtenSenderThread;
    friend class tNetworkThread;
    friend class tServerThread;
    friend class tNachrichtenDispatcherThread;

    struct Connection;
    struct OutgoingEntry {
        bool inUse = false;
        bool isAck = false;
        int socket = 0;
        std::uint64_t order = 0; // queueing order: first frames leave in this order
        std::vector<std::uint8_t> bytes;
        std::size_t remaining = 0;
        std::uint16_t nextChunk = 0;
        int ackedChunk = -1; // the newest chunk of this message the peer acknowledged
        AckFrame ack;
    };
    struct IncomingEntry {
        std::uint32_t id = 0;
        int socket = 0;
        std::string peer;
        std::vector<std::uint8_t> buffer;
        std::size_t received = 0;
        std::uint16_t nextChunk = 0;
        bool complete = false;
    };

    void StartWorkers();
    std::shared_ptr<Connection> AddConnection(int fd);
    std::shared_ptr<Connection> FindConnection(int socket);
    int LiveConnections();
    void ReapFinishedConnections();
    void Box(const std::string& text);

    bool AddOutgoing(OutgoingEntry entry);
    // Sender: one scan of the outgoing table; true when anything was sent or finished.
    bool SenderPass(bool stopping);
    bool SendFrame(Connection& connection, const std::vector<std::uint8_t>& frame);
    void FreeOutgoing(int index);

    // Leader's accept loop and one connection's receive loop.
    void AcceptLoop();
    void ReceiveLoop(Connection& connection);
    bool PeerAddress(Connection& connection);
    // Takes whole frames from the ring; false when the stream cannot be framed any more.
    bool FrameStep(Connection& connection);
    void HandleAck(Connection& connection, const AckFrame& ack);
    void HandleData(Connection& connection, const DataFrameHeader& header,
                    const std::uint8_t* bytes);
    void DropOpenMessages(int socket);

    void DispatchLoop();

    std::thread::id uiThread_;
    UiHandover handover_;
    tEvents events_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int listenFd_ = -1;
    std::uint16_t listeningPort_ = 0;
    int clientSocket_ = 0;
    bool started_ = false;
    std::atomic<bool> shutDown_ = false;

    std::mutex outgoingMutex_;
    std::array<OutgoingEntry, kOutgoingEntries + 1> outgoing_{}; // entries 1..300
    int highestUsed_ = 0;
    std::uint64_t nextOrder_ = 0;

    std::mutex incomingMutex_; // the incoming table and the acknowledgements
    std::list<IncomingEntry> incoming_;

    std::mutex connectionsMutex_;
    std::vector<std::shared_ptr<Connection>> connections_;
    int nextSocket_ = 1;

    std::unique_ptr<tNachrichtenSenderThread> sender_;
    std::unique_ptr<tNetworkThread> listener_;
    std::unique_ptr<tNachrichtenDispatcherThread> dispatcher_;
};

} // namespace zorbel
