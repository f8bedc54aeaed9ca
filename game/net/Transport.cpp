#include "game/net/Transport.h"

#include "game/net/LeaderConnection.h"
#include "game/net/Messages.h"
#include "game/net/TransportPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zorbel::net {

namespace {

void join(std::jthread& thread) {
    if (thread.joinable())
        thread.join();
}

constexpr int kListenBacklog = 8;
// A peer that vanished without closing its connection is noticed within ten seconds, idle or
// with data on the way: its seat then waits for it to come back.
constexpr int kKeepAliveIdleSeconds = 4;
constexpr int kKeepAliveIntervalSeconds = 2;
constexpr int kKeepAliveProbes = 3;
constexpr unsigned kUnacknowledgedMilliseconds = 10000;
// Out of descriptors: the waiting connection is taken again after a pause.
constexpr int kAcceptRetryMilliseconds = 100;

// Waits until the descriptor is ready for the events or the wake descriptor became readable.
// Returns the descriptor's revents, 0 when woken or timed out.
short pollWithWake(int fd, short events, int wakeFd, int timeoutMilliseconds) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (fds[1].revents & POLLIN))
            return 0;
        return fds[0].revents;
    }
}

const char* peerNameError(int error) {
    switch (error) {
    case EFAULT:
        return "WSAEFAULT";
    case ENOTSOCK:
    case EBADF:
        return "WSAENOTSOCK";
    case EINPROGRESS:
        return "WSAEINPROGRESS\t";
    case ENETDOWN:
        return "WSAENETDOWN\t";
    default:
        return nullptr;
    }
}

void setOption(int fd, int level, int name, int value) {
    ::setsockopt(fd, level, name, &value, sizeof value);
}

// Binds to every local address of the socket's family.
bool bindToAnyAddress(int fd, int family, std::uint16_t port) {
    if (family == AF_INET6) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_any;
        address.sin6_port = htons(port);
        return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

// A socket bound to the port on every local address: one IPv6 socket that takes IPv4
// connections too, or, where the system has no IPv6, an IPv4 one. -1 with errno set on failure;
// `stage` tells which call failed.
int listeningSocket(std::uint16_t port, const char*& stage) {
    for (const int family : {AF_INET6, AF_INET}) {
        stage = "socket";
        const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == EAFNOSUPPORT)
                continue;
            return -1;
        }
        if (family == AF_INET6)
            setOption(fd, IPPROTO_IPV6, IPV6_V6ONLY, 0);
        // A new leader must be able to listen again at once after the previous game.
        setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
        stage = "bind";
        if (bindToAnyAddress(fd, family, port))
            return fd;
        const int error = errno;
        ::close(fd);
        errno = error;
        if (family == AF_INET6 && (error == EADDRNOTAVAIL || error == EAFNOSUPPORT))
            continue;
        return -1;
    }
    return -1;
}

std::uint16_t boundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

// An IPv4 peer of the IPv6 socket shows as its IPv4 address, not as "::ffff:192.168.0.5".
std::string addressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                    sizeof text);
        return text;
    }
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&ip))
        ::inet_ntop(AF_INET, &ip.s6_addr[12], text, sizeof text);
    else
        ::inet_ntop(AF_INET6, &ip, text, sizeof text);
    return text;
}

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
        if (stopping_)
            return;
        deliveries_.push_back(std::move(delivery));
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
    if (std::this_thread::get_id() == uiThread_) {
        if (onBox)
            onBox(text, {}, false);
        return;
    }
    deliver({Delivery::Kind::Box, nullptr, {}, 0, text});
}

std::size_t Transport::deliverWaiting() {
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
            delivery = std::move(deliveries_.front());
            deliveries_.pop_front();
            if (delivery.kind == Delivery::Kind::Message) {
                --delivery.connection->waitingMessages;
                delivery.connection->waitingBytes -= delivery.bytes.size();
                roomMade_.notify_all();
            }
        }
        ++delivered;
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
        const auto peers = std::count_if(connections_.begin(), connections_.end(),
                                         [](auto& c) { return c->admitted && !c->closed; });
        if (!connection->admitted && peers >= kMaxPeers)
            return false;
        connection->admitted = true;
    }
    setAcceptedCodes(socket, codes);
    return true;
}

int Transport::newSocketNumber() {
    std::lock_guard lock(connectionsMutex_);
    return nextSocket_++;
}

std::shared_ptr<Transport::Peer> Transport::addConnection(int fd, int socket, bool admitted) {
    // Frames are small and each waits for an answer; coalescing them only adds delay.
    setOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    setOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    setOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
    setOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepAliveProbes);
    setOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, kUnacknowledgedMilliseconds);
    CodeSet codes;
    {
        std::lock_guard lock(incomingMutex_);
        codes = defaultCodes_;
    }
    std::lock_guard lock(connectionsMutex_);
    auto connection = std::make_shared<Peer>(socket, fd, admitted, codes);
    connections_.push_back(connection);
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
            if (!victim || (victim->spoke && !connection->spoke) ||
                (victim->spoke == connection->spoke && connection->opened < victim->opened))
                victim = connection;
        }
    }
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
    addConnection(made.fd, clientSocket_, true);
    queueMessage(clientSocket_, std::move(first));
}

// --- Sending ----------------------------------------------------------------------------------

void Transport::wakeSender() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(senderWake_, &one, sizeof one);
}

bool Transport::queueMessage(int socket, std::vector<std::uint8_t> bytes) {
    if (!started_ || shutDown_ || bytes.empty() || bytes.size() > kMaxMessageBytes)
        return false;
    const auto connection = findConnection(socket);
    if (!connection || connection->closed)
        return false;
    bool overBudget = false;
    {
        std::lock_guard lock(outgoingMutex_);
        const int limit = connection->admitted ? kPendingPerPeer : kPendingPerStranger;
        overBudget = connection->pending >= limit;
        if (!overBudget) {
            int index = 1;
            while (index <= kOutgoingEntries && outgoing_[index].inUse)
                ++index;
            if (index > kOutgoingEntries)
                return false;
            OutgoingEntry& entry = outgoing_[index];
            entry.inUse = true;
            entry.connection = connection;
            entry.order = nextOrder_++;
            entry.remaining = bytes.size();
            entry.bytes = std::move(bytes);
            ++connection->pending;
            highestUsed_ = std::max(highestUsed_, index);
        }
    }
    // A peer that does not acknowledge what it is sent takes no more of the table.
    if (overBudget) {
        drop(*connection);
        return false;
    }
    wakeSender();
    return true;
}

void Transport::freeOutgoing(int index) {
    OutgoingEntry& entry = outgoing_[index];
    if (entry.connection)
        --entry.connection->pending;
    entry = OutgoingEntry{};
}

void Transport::fillConnections(bool stopping) {
    std::vector<std::pair<std::shared_ptr<Peer>, std::vector<std::uint8_t>>> frames;
    std::vector<int> finishedCodes;
    {
        std::lock_guard lock(outgoingMutex_);
        std::vector<int> order;
        for (int i = 1; i <= highestUsed_; ++i) {
            if (outgoing_[i].inUse)
                order.push_back(i);
        }
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return outgoing_[a].order < outgoing_[b].order; });
        for (int index : order) {
            OutgoingEntry& entry = outgoing_[index];
            // Nothing more can reach a lost connection, and nothing is awaited from it.
            if (entry.connection->closed) {
                freeOutgoing(index);
                continue;
            }
            if (entry.nextChunk != 0 && entry.ackedChunk != entry.nextChunk - 1)
                continue;
            if (entry.remaining == 0) {
                finishedCodes.push_back(entry.bytes[0]);
                freeOutgoing(index);
                continue;
            }
            // Chunks that would wait for an acknowledgement are dropped when stopping.
            if (stopping && entry.nextChunk != 0)
                continue;
            const std::size_t offset = std::size_t{entry.nextChunk} * kChunkBytes;
            const std::size_t n = std::min(kChunkBytes, entry.remaining);
            frames.emplace_back(
                entry.connection,
                encodeDataFrame({static_cast<std::uint32_t>(index), entry.nextChunk,
                                 static_cast<std::uint32_t>(entry.bytes.size()),
                                 static_cast<std::uint16_t>(n), n == entry.remaining},
                                entry.bytes.data() + offset));
            ++entry.nextChunk;
            entry.remaining -= n;
        }
    }
    for (const auto& [connection, frame] : frames)
        connection->send(frame);
    if (!stopping) {
        for (int code : finishedCodes)
            deliver({Delivery::Kind::Sent, nullptr, {}, code, {}});
    }
}

bool Transport::senderStep() {
    const bool stopping = stopping_;
    fillConnections(stopping);
    if (stopping) {
        sendLastFrames();
        return false;
    }
    std::vector<pollfd> fds = {{senderWake_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
    std::vector<std::shared_ptr<Peer>> connections;
    {
        std::lock_guard lock(connectionsMutex_);
        connections = connections_;
    }
    for (const auto& connection : connections) {
        if (connection->sendUnsent() == Peer::Flush::Lost)
            drop(*connection);
        if (connection->sendFailed.exchange(false))
            box("fehler beim senden");
        if (const int fd = connection->unsentDescriptor(); fd >= 0)
            fds.push_back({fd, POLLOUT, 0});
    }
    while (::poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
    }
    std::uint64_t wakes = 0;
    [[maybe_unused]] const ssize_t got = ::read(senderWake_, &wakes, sizeof wakes);
    return true;
}

void Transport::sendLastFrames() {
    const auto deadline = std::chrono::steady_clock::now() + kLastSendTime;
    for (;;) {
        std::vector<pollfd> fds;
        {
            std::lock_guard lock(connectionsMutex_);
            for (const auto& connection : connections_) {
                connection->sendUnsent();
                if (const int fd = connection->unsentDescriptor(); fd >= 0)
                    fds.push_back({fd, POLLOUT, 0});
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (fds.empty() || left.count() <= 0)
            return;
        ::poll(fds.data(), fds.size(), static_cast<int>(left.count()));
    }
}

// --- Receiving --------------------------------------------------------------------------------

void Transport::acceptLoop() {
    for (;;) {
        if (pollWithWake(listenFd_, POLLIN, stopRead_, -1) == 0)
            return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pollWithWake(stopRead_, POLLIN, stopRead_, kAcceptRetryMilliseconds);
            continue;
        }
        reapFinishedConnections();
        makeRoomForStranger();
        addConnection(fd, newSocketNumber(), false);
    }
}

bool Transport::peerAddress(Peer& connection) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(connection.receiveDescriptor(), reinterpret_cast<sockaddr*>(&peer),
                      &length) != 0) {
        const int error = errno;
        // A peer that is gone already is not worth a box.
        if (error == ENOTCONN)
            return false;
        box("Fehler bei getpeername in Network.ServerThread.execute: " + std::to_string(error));
        if (const char* name = peerNameError(error))
            box(name);
        return false;
    }
    connection.address = addressText(peer);
    return true;
}

int Transport::receiveTimeout(const Peer& connection) const {
    if (connection.admitted)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        connection.opened + strangerTimeout_.load() - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

void Transport::receiveLoop(Peer& connection) {
    if (peerAddress(connection)) {
        std::vector<std::uint8_t> buffer(kReceiveBytes);
        for (;;) {
            if (stopping_)
                return; // shutdown closes the socket after the sender's last pass
            const FrameResult framed = frameStep(connection);
            if (framed == FrameResult::Lost)
                break;
            if (framed == FrameResult::Full) {
                if (!waitForRoom(connection))
                    break;
                continue;
            }
            // A connection that has not asked for a seat in time is closed.
            const int timeout = receiveTimeout(connection);
            if (timeout == 0)
                break;
            const int fd = connection.receiveDescriptor();
            if (pollWithWake(fd, POLLIN, stopRead_, timeout) == 0)
                continue;
            const std::size_t room = std::min(kReceiveBytes, connection.ring.free());
            const ssize_t n = ::recv(fd, buffer.data(), room, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && !connection.closed && errno != ECONNRESET && errno != ETIMEDOUT)
                box("recv error");
            if (n <= 0)
                break;
            connection.ring.write(buffer.data(), static_cast<std::size_t>(n));
        }
    }
    if (stopping_)
        return;
    connection.closeDescriptor();
    connection.open.clear();
    connection.openBytes = 0;
    deliver({Delivery::Kind::Closed, connection.shared_from_this(), {}, 0, {}});
    wakeSender();
}

Transport::FrameResult Transport::frameStep(Peer& connection) {
    RingBuffer& ring = connection.ring;
    while (ring.count() >= kAckFrameBytes) {
        const auto head = ring.read(std::min(ring.count(), kDataHeaderBytes), false);
        if (head[6] != 0) {
            const auto frame = ring.read(kAckFrameBytes, true);
            handleAck(connection, decodeAckFrame(frame.data()));
            continue;
        }
        if (head.size() < kDataHeaderBytes)
            return FrameResult::More;
        const DataFrameHeader header = decodeDataHeader(head.data());
        // A longer frame never comes from a conforming peer; the stream is lost.
        if (header.length > kChunkBytes)
            return FrameResult::Lost;
        const std::size_t size = kDataFrameOverhead + header.length;
        if (ring.count() < size)
            return FrameResult::More;
        // What waits for the user-interface thread is taken first; until then this peer is
        // not read any further.
        connection.deferredBytes = header.chunk == 0 ? header.total : 0;
        if (!hasRoom(connection))
            return FrameResult::Full;
        const auto frame = ring.read(size, true);
        if (handleData(connection, header, frame.data() + kDataHeaderBytes) == FrameResult::Lost)
            return FrameResult::Lost;
    }
    return FrameResult::More;
}

bool Transport::hasRoom(const Peer& connection) {
    std::lock_guard lock(incomingMutex_);
    return hasRoomLocked(connection);
}

bool Transport::hasRoomLocked(const Peer& connection) const {
    if (connection.waitingMessages >= kWaitingMessagesPerConnection)
        return false;
    // A message that cannot fit even when nothing waits is refused when it comes.
    return connection.waitingBytes == 0 ||
           connection.waitingBytes + connection.openBytes + connection.deferredBytes <=
               kBytesPerConnection;
}

bool Transport::waitForRoom(Peer& connection) {
    std::unique_lock lock(incomingMutex_);
    roomMade_.wait(lock,
                   [&] { return stopping_ || connection.closed || hasRoomLocked(connection); });
    return !stopping_ && !connection.closed;
}

void Transport::handleAck(Peer& connection, const AckFrame& ack) {
    {
        std::lock_guard lock(outgoingMutex_);
        if (ack.id < 1 || ack.id > static_cast<std::uint32_t>(kOutgoingEntries))
            return;
        OutgoingEntry& entry = outgoing_[ack.id];
        // Only the chunk this connection still owes an acknowledgement for counts.
        if (!entry.inUse || entry.connection.get() != &connection || entry.nextChunk == 0 ||
            ack.chunk != entry.nextChunk - 1)
            return;
        entry.ackedChunk = ack.chunk;
    }
    wakeSender();
}

Transport::FrameResult Transport::handleData(Peer& connection, const DataFrameHeader& header,
                                             const std::uint8_t* bytes) {
    auto& open = connection.open;
    const std::size_t offset = std::size_t{header.chunk} * kChunkBytes;
    auto message = std::find_if(open.begin(), open.end(),
                                [&](const auto& entry) { return entry.id == header.id; });
    const auto forget = [&] {
        connection.openBytes -= message->buffer.size();
        open.erase(message);
    };
    // The frame must continue its message exactly: in order, inside the announced length,
    // full chunks until the last one.
    const bool fits = header.total >= 1 && header.total <= kMaxMessageBytes &&
                      offset + header.length <= header.total &&
                      header.last == (offset + header.length == header.total) &&
                      (header.last || header.length == kChunkBytes);
    if (header.chunk == 0) {
        if (message != open.end())
            forget();
        if (!fits || open.size() >= kOpenMessagesPerConnection ||
            connection.openBytes + header.total > kBytesPerConnection)
            return FrameResult::More;
        open.push_back({header.id, std::vector<std::uint8_t>(header.total), 0});
        connection.openBytes += header.total;
        message = open.end() - 1;
    } else if (message == open.end()) {
        return FrameResult::More;
    } else if (!fits || header.chunk != message->nextChunk ||
               header.total != message->buffer.size()) {
        forget();
        return FrameResult::More;
    }
    std::copy(bytes, bytes + header.length, message->buffer.begin() + offset);
    ++message->nextChunk;
    const auto acknowledged = connection.send(encodeAckFrame({header.id, header.chunk}));
    if (acknowledged == Peer::Flush::Lost)
        return FrameResult::Lost;
    if (acknowledged == Peer::Flush::Waiting)
        wakeSender();
    if (!header.last)
        return FrameResult::More;
    std::vector<std::uint8_t> whole = std::move(message->buffer);
    forget();
    // A peer that sends more messages than a game ever needs is flooding.
    if (!withinRate(connection))
        return FrameResult::Lost;
    complete(connection, std::move(whole));
    return FrameResult::More;
}

bool Transport::withinRate(Peer& connection) {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> elapsed = now - connection.refilled;
    connection.refilled = now;
    connection.tokens =
        std::min<double>(kMessageBurst, connection.tokens + elapsed.count() * kMessagesPerSecond);
    if (connection.tokens < 1)
        return false;
    connection.tokens -= 1;
    return true;
}

void Transport::complete(Peer& connection, std::vector<std::uint8_t> message) {
    {
        std::lock_guard lock(incomingMutex_);
        // Codes this connection may not send are dropped here, before they cost anything more.
        if (!connection.accepted[message[0]])
            return;
        connection.spoke = true;
        connection.waitingMessages += 1;
        connection.waitingBytes += message.size();
    }
    deliver({Delivery::Kind::Message, connection.shared_from_this(), std::move(message), 0, {}});
}

// --- Stopping ---------------------------------------------------------------------------------

void Transport::shutdown() {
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
    join(sender_);
    join(acceptor_);
    join(connector_);
    std::vector<std::shared_ptr<Peer>> connections;
    {
        std::lock_guard lock(connectionsMutex_);
        connections.swap(connections_);
    }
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
    for (int index = 1; index <= kOutgoingEntries; ++index)
        freeOutgoing(index);
    highestUsed_ = 0;
}

} // namespace zorbel::net
