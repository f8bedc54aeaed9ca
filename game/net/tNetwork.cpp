/*
 * Carries messages between a leader and its clients over TCP, cut into chunks that must each be
 * acknowledged before the next one leaves. Outgoing messages and acknowledgements share one table,
 * which callers and receive loops fill and SenderPass empties. Each receive loop feeds a ring,
 * splits it into frames and either marks a table entry as acknowledged or assembles an incoming
 * message, which DispatchLoop hands to the user-interface thread. Waiting threads also watch an
 * event stop or the wake pipe, so that Shutdown can end them. StartServer or Connect must succeed
 * before a message can be queued.
 */
#include "net/tNetwork.h"

#include "net/Messages.h"
#include "net/tNetworkThreads.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zorbel {
namespace {

constexpr char kConnectFailed[] =
    "Es konnte keine Verbindung zur angegebenen Adresse aufgebaut werden.\r\rÜberprüfen Sie die "
    "Adresse und/oder Einstellungen der Firewall und versuchen Sie es erneut.";
constexpr int kJoinRequest = 1;
constexpr int kListenBacklog = 8;

// Waits until the descriptor is ready for the events or the wake pipe became readable.
// Returns the descriptor's revents, 0 when woken or timed out.
short PollWithWake(int fd, short events, int wakeFd, int timeoutMilliseconds) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    // An interrupted poll starts again with the full timeout. The wake pipe wins when both
    // descriptors are ready.
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || (fds[1].revents & POLLIN))
            return 0;
        // May hold POLLERR or POLLHUP although nobody asked for them; callers only test for
        // non-zero and let the next recv or send find out what happened.
        return fds[0].revents;
    }
}

// Null means that the error has no name here, and PeerAddress then shows the number alone.
const char* PeerNameError(int error) {
    switch (error) {
    case EFAULT:
        return "WSAEFAULT";
    case ENOTCONN:
        return "WSAENOTCONN";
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

} // namespace

tNetwork::tNetwork()
    : uiThread_(std::this_thread::get_id()) {
    int fds[2];
    // Non-blocking, so that the write in Shutdown cannot hang. The byte written there is not read
    // again, which keeps the pipe readable for every thread that polls it.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    }
}

tNetwork::~tNetwork() {
    // The pipe may only be closed after this, because the threads poll it until they are joined.
    Shutdown();
    for (int fd : {wakeRead_, wakeWrite_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

void tNetwork::Box(const std::string& text) {
    // On the user-interface thread the box appears at once, before the caller goes on; from the
    // other threads it is queued, and a Shutdown in between can drop it.
    if (std::this_thread::get_id() == uiThread_) {
        if (OnBox)
            OnBox(text, {}, false);
        return;
    }
    handover_.Post([this, text] {
        if (OnBox)
            OnBox(text, {}, false);
    });
}

void tNetwork::StartWorkers() {
    // QueueMessage refuses everything until this is set, and a second StartServer or Connect is
    // refused from then on.
    started_ = true;
    sender_ = std::make_unique<tNachrichtenSenderThread>(*this);
    dispatcher_ = std::make_unique<tNachrichtenDispatcherThread>(*this);
}

bool tNetwork::StartServer(std::uint16_t port) {
    if (started_ || shutDown_)
        return false;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        Box("socket-fehler bei socket");
        return false;
    }
    // A new leader must be able to listen again at once after the previous game.
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Box("socket-fehler bei bind");
        ::close(listenFd_);
        // Back to -1 with started_ still false, so that the caller may try again, with another
        // port for instance.
        listenFd_ = -1;
        return false;
    }
    if (::listen(listenFd_, kListenBacklog) != 0) {
        Box("socket-fehler bei listen");
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // With port 0 the system picks the port at bind, so the real number has to be read back.
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    listeningPort_ = ntohs(address.sin_port);
    StartWorkers();
    // Started last, so that the sender and dispatcher exist before the first connection can come
    // in.
    listener_ = std::make_unique<tNetworkThread>(*this);
    return true;
}

bool tNetwork::Connect(const std::string& address, std::uint16_t port) {
    if (started_ || shutDown_)
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Box("socket-fehler bei socket");
        return false;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    // Only dotted addresses are parsed. Anything else, a host name included, skips the attempt and
    // ends in the same box as a failed connection.
    bool connected = ::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) == 1;
    if (connected) {
        // Non-blocking, so that an address nobody answers gives up after a while.
        const int flags = ::fcntl(fd, F_GETFL);
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        int result = ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
        if (result != 0 && errno == EINPROGRESS) {
            pollfd wait = {fd, POLLOUT, 0};
            // Stays in place when poll times out, so that silence counts as a failure. When poll
            // reports the socket, SO_ERROR replaces it: 0 means connected, ECONNREFUSED that
            // nobody listens there.
            int error = ETIMEDOUT;
            if (::poll(&wait, 1, kConnectTimeoutMilliseconds) == 1) {
                socklen_t length = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            }
            result = error == 0 ? 0 : -1;
        }
        ::fcntl(fd, F_SETFL, flags);
        connected = result == 0;
    }
    if (!connected) {
        ::close(fd);
        if (OnBox)
            OnBox(kConnectFailed, "Verbindungsfehler", true);
        return false;
    }
    // The order matters: the workers set started_, the connection supplies the socket number, and
    // only then can the join request be queued.
    StartWorkers();
    clientSocket_ = AddConnection(fd)->socket;
    SendCode(clientSocket_, kJoinRequest);
    return true;
}

std::shared_ptr<tNetwork::Connection> tNetwork::AddConnection(int fd) {
    // Frames are small and each waits for an answer; coalescing them only adds delay.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Held until the thread is stored, so that neither reaping nor Shutdown can find the
    // connection in the list without its thread.
    std::lock_guard lock(connectionsMutex_);
    // Numbers only count up. An outgoing entry left over from an ended connection therefore cannot
    // reach a newer one.
    auto connection = std::make_shared<Connection>(nextSocket_++, fd);
    connections_.push_back(connection);
    connection->thread = std::make_unique<tServerThread>(*this, *connection);
    return connection;
}

// The returned pointer shares ownership, so the connection object outlives its removal from the
// list while the caller still uses it.
std::shared_ptr<tNetwork::Connection> tNetwork::FindConnection(int socket) {
    std::lock_guard lock(connectionsMutex_);
    for (const auto& connection : connections_) {
        if (connection->socket == socket)
            return connection;
    }
    return nullptr;
}

int tNetwork::LiveConnections() {
    std::lock_guard lock(connectionsMutex_);
    // Ended connections stay in the list until the next newcomer triggers a reap, so the size of
    // the list alone would count too many.
    return static_cast<int>(std::count_if(connections_.begin(), connections_.end(),
                                          [](const auto& c) { return !c->finished; }));
}

void tNetwork::ReapFinishedConnections() {
    std::vector<std::shared_ptr<Connection>> finished;
    {
        std::lock_guard lock(connectionsMutex_);
        auto ended = std::stable_partition(connections_.begin(), connections_.end(),
                                           [](const auto& c) { return !c->finished; });
        finished.assign(ended, connections_.end());
        connections_.erase(ended, connections_.end());
    }
    // Done after the lock is released, so that the sender can look up other connections while an
    // ended thread is being cleared away.
    for (const auto& connection : finished)
        connection->thread.reset();
}

bool tNetwork::AddOutgoing(OutgoingEntry entry) {
    {
        std::lock_guard lock(outgoingMutex_);
        // Tested under the lock that Shutdown takes to clear the table, so nothing can slip in
        // after the clearing.
        if (shutDown_)
            return false;
        // Entry 0 stays unused: the index travels as the message id, and HandleAck takes ids below
        // 1 as invalid.
        int index = 1;
        while (index <= kOutgoingEntries && outgoing_[index].inUse)
            ++index;
        if (index > kOutgoingEntries)
            return false;
        // The lowest free index says nothing about age. If entry 1 is freed while 2 and 3 wait,
        // the next message lands in 1 but gets a higher order and still has its turn after them.
        entry.order = nextOrder_++;
        entry.inUse = true;
        outgoing_[index] = std::move(entry);
        // Does not shrink when entries are freed; it only limits how far SenderPass has to search.
        highestUsed_ = std::max(highestUsed_, index);
    }
    events_.Signal(tEvents::NeueOutputNachricht);
    return true;
}

bool tNetwork::QueueMessage(int socket, std::vector<std::uint8_t> bytes) {
    // SenderPass reads the first byte as the message's code, so an empty message must not get into
    // the table. True means queued and no more: a socket without a connection is only noticed when
    // the frame is about to leave.
    if (!started_ || bytes.empty() || bytes.size() > kMaxMessageBytes)
        return false;
    OutgoingEntry entry;
    entry.socket = socket;
    entry.remaining = bytes.size();
    entry.bytes = std::move(bytes);
    return AddOutgoing(std::move(entry));
}

bool tNetwork::SendCode(int socket, int code) {
    return QueueMessage(socket, CodeMessage(code));
}

bool tNetwork::SendText(int socket, int code, const std::string& text) {
    return QueueMessage(socket, TextMessage(code, text));
}

void tNetwork::FreeOutgoing(int index) {
    // The caller holds the outgoing lock. The index may be taken again at once, by a message to
    // another peer.
    outgoing_[index] = OutgoingEntry{};
}

bool tNetwork::SendFrame(Connection& connection, const std::vector<std::uint8_t>& frame) {
    std::lock_guard lock(connection.sendMutex);
    std::size_t sent = 0;
    // The frame has to go out whole, since the receiver finds the next frame only by counting
    // bytes. A connection that stalls in the middle of one is therefore given up below.
    while (connection.fd >= 0 && sent < frame.size()) {
        const ssize_t n = ::send(connection.fd, frame.data() + sent, frame.size() - sent,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A peer that stops reading must not hold up the others for ever.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            PollWithWake(connection.fd, POLLOUT, wakeRead_, kSendTimeoutMilliseconds) != 0)
            continue;
        break;
    }
    if (sent == frame.size())
        return true;
    // A peer that closed its end is gone without a word, as when its receive thread ends.
    if (errno == EPIPE || errno == ECONNRESET)
        connection.sendErrorShown = true;
    // Shut but not closed: the receive loop may be polling this descriptor. It sees the end of the
    // stream and closes the connection itself.
    if (connection.fd >= 0)
        ::shutdown(connection.fd, SHUT_RDWR);
    connection.closed = true;
    return false;
}

// Gives each entry at most one frame, so a long message cannot keep short ones waiting. Returns
// whether there was anything to send or finish.
bool tNetwork::SenderPass(bool stopping) {
    // Only indices are kept, so that no lock is held while sending and the receive loops can
    // record acknowledgements meanwhile. They stay valid because entries are freed only here until
    // the sender has been joined.
    std::vector<int> order;
    {
        std::lock_guard lock(outgoingMutex_);
        for (int i = 1; i <= highestUsed_; ++i) {
            if (outgoing_[i].inUse)
                order.push_back(i);
        }
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return outgoing_[a].order < outgoing_[b].order; });
    }
    bool progressed = false;
    for (int index : order) {
        std::vector<std::uint8_t> frame;
        int socket = 0;
        int finishedCode = -1;
        {
            std::lock_guard lock(outgoingMutex_);
            OutgoingEntry& entry = outgoing_[index];
            socket = entry.socket;
            if (entry.isAck) {
                frame = EncodeAckFrame(entry.ack);
            } else if (entry.nextChunk == 0 || entry.ackedChunk == entry.nextChunk - 1) {
                // Reached only after the last chunk has been acknowledged. A message of 2 *
                // kChunkBytes + 10 bytes leaves as chunks 0, 1 and 2, the last with 10 bytes; once
                // acknowledgement 2 is in, nothing remains and the entry is freed.
                if (entry.remaining == 0) {
                    finishedCode = entry.bytes[0];
                    // The code was copied out just before, because this also discards the bytes.
                    FreeOutgoing(index);
                } else if (!stopping || entry.nextChunk == 0) {
                    // While stopping, later chunks are held back, so only messages that fit into
                    // one frame still arrive complete.
                    const std::size_t offset = entry.nextChunk * kChunkBytes;
                    const std::size_t n = std::min(kChunkBytes, entry.remaining);
                    frame = EncodeDataFrame({static_cast<std::uint32_t>(index), entry.nextChunk,
                                             static_cast<std::uint32_t>(entry.bytes.size()),
                                             static_cast<std::uint16_t>(n), n == entry.remaining},
                                            entry.bytes.data() + offset);
                    // Advanced before the frame is sent. The acknowledgement can arrive before
                    // this pass takes the lock again, and HandleAck accepts it only if it names
                    // nextChunk - 1.
                    ++entry.nextChunk;
                    entry.remaining -= n;
                }
            }
        }
        if (finishedCode >= 0) {
            progressed = true;
            // Posted, not awaited: a busy user-interface thread must not hold up the sending.
            if (!stopping)
                handover_.Post([this, finishedCode] {
                    if (OnSent)
                        OnSent(finishedCode);
                });
            continue;
        }
        if (frame.empty())
            continue;
        progressed = true;
        // The connection may have ended since the message was queued. The frame then counts as
        // undelivered and the whole message is dropped below.
        const auto connection = FindConnection(socket);
        bool delivered = false;
        if (connection && !connection->closed) {
            delivered = SendFrame(*connection, frame);
            if (!delivered && !connection->sendErrorShown && !stopping) {
                connection->sendErrorShown = true;
                Box("fehler beim senden");
            }
        }
        std::lock_guard lock(outgoingMutex_);
        // Acknowledgements are done once sent; nothing more can reach a lost connection.
        if (outgoing_[index].isAck || !delivered)
            FreeOutgoing(index);
    }
    return progressed;
}

void tNetwork::AcceptLoop() {
    for (;;) {
        // No timeout here, so 0 ends the loop on shutdown or when poll itself fails.
        if (PollWithWake(listenFd_, POLLIN, wakeRead_, -1) == 0)
            return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Before the count, so that the threads of ended connections do not pile up while
        // newcomers arrive.
        ReapFinishedConnections();
        if (LiveConnections() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        AddConnection(fd);
    }
}

bool tNetwork::PeerAddress(Connection& connection) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(connection.fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        // Saved first, because showing the box can change errno.
        const int error = errno;
        Box("Fehler bei getpeername in Network.ServerThread.execute: " + std::to_string(error));
        if (const char* name = PeerNameError(error))
            Box(name);
        return false;
    }
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    connection.peer = text;
    return true;
}

void tNetwork::ReceiveLoop(Connection& connection) {
    // The address is needed before any frame is handled, since each complete message is labelled
    // with it.
    if (!PeerAddress(connection)) {
        connection.Close();
        return;
    }
    std::vector<std::uint8_t> buffer(kReceiveBytes);
    bool lost = false;
    while (!lost) {
        if (PollWithWake(connection.fd, POLLIN, wakeRead_, -1) == 0)
            return; // shutdown closes the socket after the sender's last pass
        // Never more than the ring can take, so that the write below has room for all that was
        // received.
        const std::size_t room = std::min(kReceiveBytes, connection.ring.Free());
        const ssize_t n = ::recv(connection.fd, buffer.data(), room, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != ECONNRESET)
            Box("recv error");
        // The test for n <= 0 comes first: 0 is the peer's orderly end, and a negative count must
        // not reach the conversion to an unsigned size.
        lost = n <= 0 || !connection.ring.Write(buffer.data(), static_cast<std::size_t>(n)) ||
               !FrameStep(connection);
    }
    // Reached only when the connection is lost. Half-assembled messages go with it, while complete
    // ones stay for the dispatcher.
    connection.Close();
    DropOpenMessages(connection.socket);
}

// Handles each whole frame in the ring and leaves a partial one for the next receive. False means
// that the frame boundaries are lost and the connection must end.
bool tNetwork::FrameStep(Connection& connection) {
    tRingSpeicher& ring = connection.ring;
    while (ring.Count() >= kAckFrameBytes) {
        // Only looks; the bytes stay in the ring until the frame is known to be complete.
        const auto head = ring.Read(std::min(ring.Count(), kDataHeaderBytes), false);
        // This byte tells the two kinds apart. It is tested before the length of the header, since
        // an acknowledgement may be shorter than a data header and would otherwise wait for bytes
        // that do not come.
        if (head[6] != 0) {
            const auto frame = ring.Read(kAckFrameBytes, true);
            HandleAck(connection, DecodeAckFrame(frame.data()));
            continue;
        }
        if (head.size() < kDataHeaderBytes)
            return true;
        const DataFrameHeader header = DecodeDataHeader(head.data());
        // A longer frame never comes from a conforming peer; the stream is lost.
        if (header.length > kChunkBytes)
            return false;
        const std::size_t size = kDataFrameOverhead + header.length;
        if (ring.Count() < size)
            return true;
        // Header and payload are taken out together, so the ring starts at a frame boundary again.
        const auto frame = ring.Read(size, true);
        HandleData(connection, header, frame.data() + kDataHeaderBytes);
    }
    return true;
}

void tNetwork::HandleAck(Connection& connection, const AckFrame& ack) {
    {
        std::lock_guard lock(outgoingMutex_);
        if (ack.id < 1 || ack.id > static_cast<std::uint32_t>(kOutgoingEntries))
            return;
        // The id comes from the peer and is used as an index, hence the range check before it.
        // Since indices are reused, a late acknowledgement may also name an entry that now belongs
        // to another message.
        OutgoingEntry& entry = outgoing_[ack.id];
        // Only the chunk this connection still owes an acknowledgement for counts.
        if (!entry.inUse || entry.isAck || entry.socket != connection.socket ||
            entry.nextChunk == 0 || ack.chunk != entry.nextChunk - 1)
            return;
        entry.ackedChunk = ack.chunk;
    }
    // Wakes the sender, which may now send the next chunk or report the message as sent.
    events_.Signal(tEvents::EmpfBestErhalten);
}

void tNetwork::HandleData(Connection& connection, const DataFrameHeader& header,
                          const std::uint8_t* bytes) {
    // Chunks carry no offset of their own; it follows from the number because all but the last are
    // full. With a total of kChunkBytes + 10, chunk 1 starts at kChunkBytes, holds 10 bytes and
    // must be marked as last.
    const std::size_t offset = std::size_t{header.chunk} * kChunkBytes;
    bool complete = false;
    {
        std::lock_guard lock(incomingMutex_);
        auto open = std::find_if(incoming_.rbegin(), incoming_.rend(), [&](const auto& entry) {
            return entry.socket == connection.socket && entry.id == header.id && !entry.complete;
        });
        // The frame must continue its message exactly: in order, inside the announced length,
        // full chunks until the last one.
        const bool fits = header.total >= 1 && header.total <= kMaxMessageBytes &&
                          offset + header.length <= header.total &&
                          header.last == (offset + header.length == header.total) &&
                          (header.last || header.length == kChunkBytes);
        // Chunk 0 starts a message anew. An unfinished one with the same id is discarded first and
        // its bytes are given back to the connection's allowance.
        if (header.chunk == 0) {
            if (open != incoming_.rend()) {
                connection.openBytes -= open->buffer.size();
                // A reverse iterator's base is the element after it, so one more step is needed to
                // erase the entry itself.
                incoming_.erase(std::next(open).base());
            }
            if (!fits || incoming_.size() >= kIncomingEntries ||
                connection.openBytes + header.total > kOpenBytesPerConnection)
                return;
            IncomingEntry entry;
            entry.id = header.id;
            entry.socket = connection.socket;
            entry.buffer.resize(header.total);
            // The whole announced length counts from the first chunk on, since the buffer already
            // has that size.
            connection.openBytes += header.total;
            incoming_.push_back(std::move(entry));
            open = incoming_.rbegin();
        } else if (open == incoming_.rend()) {
            return;
        } else if (!fits || header.chunk != open->nextChunk ||
                   header.total != open->buffer.size()) {
            connection.openBytes -= open->buffer.size();
            incoming_.erase(std::next(open).base());
            // Leaves before the acknowledgement, as the other refusals do, so the peer gets no
            // go-ahead for the next chunk.
            return;
        }
        std::copy(bytes, bytes + header.length, open->buffer.begin() + offset);
        open->received += header.length;
        ++open->nextChunk;
        if (header.last) {
            // Copied into the entry, because the connection may be gone by the time the message is
            // handed over.
            open->peer = connection.peer;
            open->complete = true;
            connection.openBytes -= open->buffer.size();
            complete = true;
        }
    }
    // Queued after the incoming lock is released, so that the two table locks are not held
    // together. The sender puts it on the wire, not this thread.
    OutgoingEntry ack;
    ack.isAck = true;
    ack.socket = connection.socket;
    ack.ack = {header.id, header.chunk};
    AddOutgoing(std::move(ack));
    if (complete)
        events_.Signal(tEvents::NeueNachrichtFertig);
}

void tNetwork::DropOpenMessages(int socket) {
    std::lock_guard lock(incomingMutex_);
    incoming_.remove_if(
        [&](const auto& entry) { return entry.socket == socket && !entry.complete; });
}

void tNetwork::DispatchLoop() {
    for (;;) {
        // One signal can stand for several messages, since setting an event twice leaves no trace.
        // The inner loop therefore takes messages until none is complete.
        events_.WaitAny(tEvents::NeueNachrichtFertig);
        for (;;) {
            if (events_.Stopped())
                return;
            IncomingEntry message;
            {
                std::lock_guard lock(incomingMutex_);
                // Entries stand in the order of their first chunks, so of two complete messages
                // the one begun earlier goes first, even if it was finished later.
                auto ready = std::find_if(incoming_.begin(), incoming_.end(),
                                          [](const auto& entry) { return entry.complete; });
                if (ready == incoming_.end())
                    break;
                message = std::move(*ready);
                incoming_.erase(ready);
            }
            // The queued call holds its own reference, so the message lives as long as the call
            // needs it.
            auto shared = std::make_shared<IncomingEntry>(std::move(message));
            handover_.Call([this, shared] {
                if (OnMessage)
                    OnMessage(shared->peer, shared->socket, shared->buffer);
            });
        }
    }
}

void tNetwork::Shutdown() {
    if (shutDown_)
        return;
    // Set before anything is stopped, so that no message is queued from here on and the
    // destructor's call after an explicit one does nothing.
    shutDown_ = true;
    events_.Stop();
    if (wakeWrite_ >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &wake, 1);
    }
    // Threads waiting for this thread must not keep the joins below from returning.
    handover_.Cancel();
    // Joined while the connections are still open, because the last frames need their sockets. The
    // listener follows before the list is taken, so no connection can be added afterwards.
    sender_.reset();
    listener_.reset();
    dispatcher_.reset();
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard lock(connectionsMutex_);
        // Taken out of the list so that the joins below run without its lock.
        connections.swap(connections_);
    }
    for (const auto& connection : connections) {
        // The thread goes first: its loop uses the descriptor until it ends and, when woken by
        // shutdown, leaves the closing to the next line.
        connection->thread.reset();
        connection->Close();
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
    {
        std::lock_guard lock(incomingMutex_);
        incoming_.clear();
    }
    std::lock_guard lock(outgoingMutex_);
    // No worker is left by now, so no index held by a sender pass can point to a cleared entry.
    for (auto& entry : outgoing_)
        entry = OutgoingEntry{};
    highestUsed_ = 0;
}

} // namespace zorbel
