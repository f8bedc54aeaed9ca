/*
 * Manages the life of the connections and the handover to the user-interface thread. Background
 * threads accept or connect, receive and send; what they have to report goes into deliveries_,
 * from which deliverWaiting calls the handlers. incomingMutex_ guards that queue and the budgets
 * tied to it, connectionsMutex_ the list of peers, and outgoingMutex_ the table of messages to
 * send. An object starts once, as server or client, and shutdown ends it for good by waking and
 * joining the threads before it lets go of what they use.
 */
#include "game/net/Transport.h"

#include "game/net/LeaderConnection.h"
#include "game/net/Sockets.h"
#include "game/net/TransportPeer.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace zorbel::net {

namespace {

// A thread that was never started is not joinable, so shutdown can pass all of them, whichever
// role this object had.
void join(std::jthread& thread) {
    if (thread.joinable())
        thread.join();
}

constexpr int kListenBacklog = 8;

} // namespace

Transport::Transport()
    : uiThread_(std::this_thread::get_id()) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        stopRead_ = fds[0];
        stopWrite_ = fds[1];
    }
    senderWake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

Transport::~Transport() {
    shutdown();
    // Closed only after shutdown has joined the threads, which might otherwise wait on a number
    // the system has given to another descriptor.
    for (int fd : {stopRead_, stopWrite_, senderWake_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

// --- Deliveries to the user-interface thread --------------------------------------------------

void Transport::deliver(Delivery delivery) {
    bool announce = false;
    {
        std::lock_guard lock(incomingMutex_);
        // Checked under the lock with which shutdown sets it, so nothing is queued once stopping
        // has begun.
        if (stopping_)
            return;
        deliveries_.push_back(std::move(delivery));
        // Only the caller that turns the flag from false to true announces. If three messages
        // arrive before deliverWaiting runs, the first posts and the other two just queue.
        announce = !waitingPosted_.exchange(true);
    }
    if (announce)
        announceWaiting();
}

void Transport::announceWaiting() {
    handover_.post([this] {
        if (onWaiting)
            onWaiting();
    });
}

void Transport::box(const std::string& text) {
    // On the user-interface thread the box appears at once, so a failed startServer has reported
    // its reason before it returns false.
    if (std::this_thread::get_id() == uiThread_) {
        if (onBox)
            onBox(text, {}, false);
        return;
    }
    deliver({Delivery::Kind::Box, nullptr, {}, 0, text});
}

std::size_t Transport::deliverWaiting() {
    // A handler may end up calling this again, for instance from an event loop run by a box.
    // Returning at once keeps the deliveries in order.
    if (delivering_ || shutDown_)
        return 0;
    delivering_ = true;
    // What arrives from now on is announced again.
    waitingPosted_ = false;
    std::size_t delivered = 0;
    bool more = false;
    while (!shutDown_) {
        Delivery delivery;
        {
            std::lock_guard lock(incomingMutex_);
            more = !deliveries_.empty();
            if (!more || delivered == kDeliveryBatch)
                break;
            // Moved out of the queue, so the handler keeps valid data even if it calls shutdown,
            // which clears the queue.
            delivery = std::move(deliveries_.front());
            deliveries_.pop_front();
            if (delivery.kind == Delivery::Kind::Message) {
                // The budget is given back before the handler runs, so a receive thread waiting
                // for room can go on meanwhile.
                --delivery.connection->waitingMessages;
                delivery.connection->waitingBytes -= delivery.bytes.size();
                roomMade_.notify_all();
            }
        }
        ++delivered;
        // Handlers run without the lock and may therefore queue, close or shut down; the loop
        // condition notices the last.
        switch (delivery.kind) {
        case Delivery::Kind::Message:
            if (onMessage)
                onMessage(delivery.connection->address, delivery.connection->socket,
                          delivery.bytes);
            break;
        case Delivery::Kind::Sent:
            if (onSent)
                onSent(delivery.code);
            break;
        case Delivery::Kind::Box:
            if (onBox)
                onBox(delivery.text, {}, false);
            break;
        case Delivery::Kind::Closed:
            if (onClosed)
                onClosed(delivery.connection->socket);
            break;
        case Delivery::Kind::ConnectFailed:
            if (onBox)
                onBox(delivery.text, "Verbindungsfehler", true);
            // The box handler just called may have shut the object down.
            if (onClosed && !shutDown_)
                onClosed(clientSocket_);
            break;
        }
    }
    delivering_ = false;
    // An announcement made meanwhile may have been turned away by a busy game step; what still
    // waits is announced again, so that nothing waits for an arrival that may never come.
    bool announce = false;
    {
        std::lock_guard lock(incomingMutex_);
        // Decided under the lock, so no delivery can slip in between the check and the flag. With
        // 100 waiting, 64 are handed over and the other 36 are announced again.
        announce = !deliveries_.empty() && !shutDown_;
        waitingPosted_ = announce;
    }
    if (announce)
        announceWaiting();
    return delivered;
}

std::size_t Transport::waiting() {
    std::lock_guard lock(incomingMutex_);
    return deliveries_.size();
}

// --- Connections ------------------------------------------------------------------------------

void Transport::setAcceptedCodes(const CodeSet& codes) {
    std::lock_guard lock(incomingMutex_);
    // Connections that already exist keep the codes they copied when they were added.
    defaultCodes_ = codes;
}

void Transport::setAcceptedCodes(int socket, const CodeSet& codes) {
    const auto connection = findConnection(socket);
    if (!connection)
        return;
    std::lock_guard lock(incomingMutex_);
    connection->accepted = codes;
}

bool Transport::admit(int socket, const CodeSet& codes) {
    const auto connection = findConnection(socket);
    if (!connection || connection->closed)
        return false;
    {
        std::lock_guard lock(connectionsMutex_);
        // Counting and marking happen under one lock, so two calls cannot both take the last
        // place. Closed peers still in the list do not count, and one already admitted only gets
        // new codes.
        const auto peers = std::count_if(connections_.begin(), connections_.end(),
                                         [](auto& c) { return c->admitted && !c->closed; });
        if (!connection->admitted && peers >= kMaxPeers)
            return false;
        connection->admitted = true;
    }
    // Called after the lock is released, because it looks the connection up under the same mutex,
    // which is not recursive.
    setAcceptedCodes(socket, codes);
    return true;
}

int Transport::newSocketNumber() {
    std::lock_guard lock(connectionsMutex_);
    // Numbers start at 1, so a clientSocket_ of 0 means that no connection was attempted.
    return nextSocket_++;
}

std::shared_ptr<Transport::Peer> Transport::addConnection(int fd, int socket, bool admitted) {
    setGameConnectionOptions(fd);
    CodeSet codes;
    {
        std::lock_guard lock(incomingMutex_);
        codes = defaultCodes_;
    }
    std::lock_guard lock(connectionsMutex_);
    auto connection = std::make_shared<Peer>(socket, fd, admitted, codes);
    connections_.push_back(connection);
    // The thread starts under the lock and after the peer is listed, so nobody who reads the list
    // sees a half-assigned receiver. It holds a plain reference; the peer must outlive it.
    connection->receiver = std::jthread([this, &peer = *connection] {
        receiveLoop(peer);
        peer.finished = true;
    });
    return connection;
}

std::shared_ptr<Transport::Peer> Transport::findConnection(int socket) {
    std::lock_guard lock(connectionsMutex_);
    for (const auto& connection : connections_) {
        if (connection->socket == socket)
            return connection;
    }
    return nullptr;
}

bool Transport::isConnected(int socket) {
    const auto connection = findConnection(socket);
    return connection && !connection->closed;
}

void Transport::close(int socket) {
    if (const auto connection = findConnection(socket))
        drop(*connection);
}

// The peer stays in the list until its receive thread has ended and reapFinishedConnections
// removes it.
void Transport::drop(Peer& connection) {
    connection.shut();
    {
        // A receive thread waiting for room must see it.
        std::lock_guard lock(incomingMutex_);
        roomMade_.notify_all();
    }
    wakeSender();
}

// The oldest silent stranger goes first: one that has asked for a seat may be waiting for the
// user-interface thread to take its request.
void Transport::makeRoomForStranger() {
    std::shared_ptr<Peer> victim;
    int strangers = 0;
    {
        std::lock_guard lock(connectionsMutex_);
        for (const auto& connection : connections_) {
            if (connection->admitted || connection->closed)
                continue;
            ++strangers;
            // Silent beats having spoken, then older beats newer. If A spoke and opened first, and
            // B and C are silent and opened later in that order, B goes.
            if (!victim || (victim->spoke && !connection->spoke) ||
                (victim->spoke == connection->spoke && connection->opened < victim->opened))
                victim = connection;
        }
    }
    // With 16 strangers open one is dropped, leaving 15 and a place for the newcomer. The shared
    // pointer keeps the victim alive after the lock is released.
    if (strangers >= kMaxStrangers)
        drop(*victim);
}

void Transport::reapFinishedConnections() {
    std::vector<std::shared_ptr<Peer>> finished;
    {
        std::lock_guard lock(connectionsMutex_);
        auto ended = std::stable_partition(connections_.begin(), connections_.end(),
                                           [](const auto& c) { return !c->finished; });
        finished.assign(ended, connections_.end());
        connections_.erase(ended, connections_.end());
    }
    // Joined outside the lock, so other users of the list do not wait for it. finished is the last
    // thing a receive thread sets, so the join is short.
    for (const auto& connection : finished)
        join(connection->receiver);
}

// --- Starting ---------------------------------------------------------------------------------

void Transport::startWorkers() {
    started_ = true;
    sender_ = std::jthread([this] {
        while (senderStep()) {
        }
    });
}

bool Transport::startServer(std::uint16_t port) {
    if (started_ || shutDown_)
        return false;
    const char* stage = nullptr;
    listenFd_ = listeningSocket(port, stage);
    if (listenFd_ < 0) {
        box(std::string("socket-fehler bei ") + stage);
        return false;
    }
    if (::listen(listenFd_, kListenBacklog) != 0) {
        box("socket-fehler bei listen");
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // Read back because port 0 lets the system choose. started_ is set only after listening
    // worked, so a failed attempt can be repeated.
    listeningPort_ = boundPort(listenFd_);
    startWorkers();
    acceptor_ = std::jthread([this] { acceptLoop(); });
    return true;
}

bool Transport::connect(const std::string& host, std::uint16_t port,
                        std::vector<std::uint8_t> first) {
    if (started_ || shutDown_)
        return false;
    startWorkers();
    // Assigned before the connector starts, since that thread reads it, and the caller can already
    // name the connection.
    clientSocket_ = newSocketNumber();
    connector_ = std::jthread([this, host, port, first = std::move(first)]() mutable {
        connectInBackground(host, port, std::move(first));
    });
    return true;
}

void Transport::connectInBackground(const std::string& host, std::uint16_t port,
                                    std::vector<std::uint8_t> first) {
    const LeaderConnection made = connectToLeader(host, port, stopRead_, kLookupTime, kConnectTime);
    if (made.fd < 0) {
        if (!made.failure.empty())
            deliver({Delivery::Kind::ConnectFailed, nullptr, {}, 0, made.failure});
        return;
    }
    // The leader counts as admitted from the start and so is not timed out as a stranger. It must
    // be listed before the first message is queued for it.
    addConnection(made.fd, clientSocket_, true);
    queueMessage(clientSocket_, std::move(first));
}

// --- Stopping ---------------------------------------------------------------------------------

void Transport::shutdown() {
    // Only the first call does the work; the destructor's call after an explicit one returns here.
    if (shutDown_.exchange(true))
        return;
    {
        std::lock_guard lock(incomingMutex_);
        stopping_ = true;
    }
    roomMade_.notify_all();
    if (stopWrite_ >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopWrite_, &wake, 1);
    }
    wakeSender();
    handover_.cancel();
    // The acceptor and the connector can still add connections, so both must have ended before the
    // list is taken below.
    join(sender_);
    join(acceptor_);
    join(connector_);
    std::vector<std::shared_ptr<Peer>> connections;
    {
        std::lock_guard lock(connectionsMutex_);
        connections.swap(connections_);
    }
    // One deadline for all connections: 16 slow peers together get 300 ms, not 300 ms each.
    const auto deadline = std::chrono::steady_clock::now() + kGoodbyeTime;
    for (const auto& connection : connections) {
        join(connection->receiver);
        connection->closeAfterGoodbye(deadline);
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
    {
        std::lock_guard lock(incomingMutex_);
        deliveries_.clear();
    }
    std::lock_guard lock(outgoingMutex_);
    // Entries are numbered from 1; index 0 of the table is not used.
    for (int index = 1; index <= kOutgoingEntries; ++index)
        freeOutgoing(index);
    highestUsed_ = 0;
}

} // namespace zorbel::net
