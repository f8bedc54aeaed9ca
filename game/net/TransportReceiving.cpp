/*
 * Takes in connections and turns the byte stream of each into acknowledgements and whole messages.
 * receiveLoop serves one connection: it reads the socket into the peer's ring and has frameStep
 * cut frames out of it. handleData joins data chunks and acknowledges those it takes, while
 * handleAck lets the sending side go on to its next chunk. A whole message must pass withinRate
 * and the code check in complete before it is delivered. Delivered messages that still wait count
 * against their peer, and too many of them pause its reading in waitForRoom. A stop ends
 * receiveLoop without closing its socket.
 */
#include "game/net/Messages.h"
#include "game/net/Sockets.h"
#include "game/net/Transport.h"
#include "game/net/TransportPeer.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zorbel::net {

namespace {

// Out of descriptors: the waiting connection is taken again after a pause.
constexpr int kAcceptRetryMilliseconds = 100;

// Gives the Winsock name for an errno value. Null means there is no name, and peerAddress then
// shows only the box with the number.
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

} // namespace

void Transport::acceptLoop() {
    for (;;) {
        if (pollWithWake(listenFd_, POLLIN, stopRead_, -1) == 0)
            return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // The connection that could not be taken keeps listenFd_ readable, so polling it again
            // at once would spin. The pause waits on stopRead_ alone, which lets a stop cut it
            // short.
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
        // Saved at once, because building the text and showing the box may change errno.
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

// Milliseconds the next poll may wait: -1, without limit, for an admitted peer, otherwise what is
// left since the connection was opened. With a limit of 10 s, a stranger opened 3 s ago gets 7000.
// After 12 s the -2000 becomes 0, which receiveLoop takes as the end; passed to poll, a negative
// value would mean waiting forever.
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
            // Running out of time does not end the loop here. The next round works the timeout out
            // again, so a peer admitted during the wait stays, and a stop is seen at the top.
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
    // A stop can also get here through a break, for instance from waitForRoom. The descriptor must
    // stay open then too, because the shutdown still says goodbye on it.
    if (stopping_)
        return;
    connection.closeDescriptor();
    connection.open.clear();
    connection.openBytes = 0;
    deliver({Delivery::Kind::Closed, connection.shared_from_this(), {}, 0, {}});
    // The connection is marked closed by now, so the sender's next pass frees the table entries
    // that were meant for it.
    wakeSender();
}

Transport::FrameResult Transport::frameStep(Peer& connection) {
    RingBuffer& ring = connection.ring;
    while (ring.count() >= kAckFrameBytes) {
        // Only a look: the bytes stay in the ring until the whole frame is there and there is room
        // for it. After Full or More the same frame is simply decoded again. The head may be
        // shorter than a data header, since an acknowledgement needs fewer bytes.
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

// The caller holds incomingMutex_. deferredBytes is the announced total of a first chunk that
// openBytes does not include yet; for later chunks it is 0, as their message was added when it was
// opened. With nothing waiting the answer is yes whatever the size, otherwise an oversized message
// would wait for room that no finished delivery could make.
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
        // The id comes from the peer and is used as an index into the table, whose entries start
        // at 1.
        if (ack.id < 1 || ack.id > static_cast<std::uint32_t>(kOutgoingEntries))
            return;
        OutgoingEntry& entry = outgoing_[ack.id];
        // Only the chunk this connection still owes an acknowledgement for counts.
        if (!entry.inUse || entry.connection.get() != &connection || entry.nextChunk == 0 ||
            ack.chunk != entry.nextChunk - 1)
            return;
        // nextChunk is already one past the chunk sent. After chunk 0 it is 1, so only an
        // acknowledgement for 0 counts; a second one for 0 is ignored once chunk 1 is out.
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
    // For a total of two full chunks and 10 bytes, chunks 0 and 1 must be full and not marked
    // last, and chunk 2 must hold 10 bytes and be marked last.
    if (header.chunk == 0) {
        if (message != open.end())
            forget();
        // A refused message gets no acknowledgement, but the connection stays. Later chunks with
        // its id find no open message and are dropped too.
        if (!fits || open.size() >= kOpenMessagesPerConnection ||
            connection.openBytes + header.total > kBytesPerConnection)
            return FrameResult::More;
        // The buffer has its full size from the start, so each chunk is copied to its own offset,
        // and the size serves as the total that later chunks must repeat.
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

// A token bucket: time refills it up to kMessageBurst and each whole message takes one token. With
// 0.4 left and 0.5 refilled the 0.9 is not enough, and handleData gives the connection up.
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

// The first byte is the message's code; it exists because handleData refuses a total of 0. The
// waiting counts go up before the delivery, so hasRoom already includes this message when the next
// frame is looked at.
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

} // namespace zorbel::net
