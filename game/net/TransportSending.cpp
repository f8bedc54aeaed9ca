/*
 * Keeps outgoing messages in a table and sends them chunk by chunk. queueMessage fills a free
 * entry and wakes the sender. Each senderStep has fillConnections frame the next chunk of entries
 * that await no acknowledgement, then flushes the peers' unsent bytes and sleeps until a wake, a
 * stop or a writable socket. outgoingMutex_ guards the table and the peers' pending counts. Once
 * stopping_ is set, a last pass sends what it can within a time limit.
 */
#include "game/net/Transport.h"
#include "game/net/TransportPeer.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace zorbel::net {

void Transport::wakeSender() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(senderWake_, &one, sizeof one);
}

// False means nothing was queued. A full table only refuses the message, whereas a peer over its
// own limit is dropped as well, after outgoingMutex_ is released. Empty messages are refused
// because the first byte is read later as the code.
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
            // Entries are reused, so the index does not tell the age. If entry 1 is filled again
            // with order 5 while entry 2 holds order 4, entry 2 is served first.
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

// The caller holds outgoingMutex_. The peer's count must go down before the reset, which lets go
// of the connection.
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
            // Each message has at most one chunk under way. One of a full chunk and 10 bytes sends
            // chunk 0, waits for its acknowledgement, sends the 10 bytes as chunk 1, and is freed
            // and reported as sent only when chunk 1 is acknowledged too.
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
    // Sent outside outgoingMutex_, with the shared pointers keeping the peers alive. The result
    // can be ignored: Lost leaves the peer closed, and a later pass frees its entries.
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
        // Copied so that drop and box run without connectionsMutex_ held.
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
    // Cleared before the next fillConnections, so a wake that comes while a pass is running stays
    // pending and ends the next poll at once.
    [[maybe_unused]] const ssize_t got = ::read(senderWake_, &wakes, sizeof wakes);
    return true;
}

void Transport::sendLastFrames() {
    // Set once for all rounds, so a slow peer cannot extend the wait. A lost peer reports no
    // descriptor and is not waited for.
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

} // namespace zorbel::net
