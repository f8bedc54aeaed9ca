#pragma once

#include "game/net/RingBuffer.h"
#include "game/net/Transport.h"

namespace zorbel::net {

// One TCP connection of a Transport: its socket, the frames the peer has not taken yet, the
// messages being assembled and what the peer's budget has left.
struct Transport::Peer : std::enable_shared_from_this<Transport::Peer> {
    enum class Flush { Done, Waiting, Lost };

    Peer(int socketNumber, int descriptor, bool admittedAtStart, const CodeSet& codes);

    // Appends a frame to the unsent bytes and sends what the socket takes now. Lost when the
    // connection is closed or the peer leaves more than kUnsentBytesPerConnection unread; the
    // connection is shut then.
    Flush send(const std::vector<std::uint8_t>& frame);
    // Sends what the socket takes now.
    Flush sendUnsent();
    // The descriptor to wait on until it takes more, or -1 when nothing waits.
    int unsentDescriptor();
    // Ends the connection from any thread; the receive thread notices and finishes.
    void shut();
    // The receive thread's last act.
    void closeDescriptor();
    // The shutdown's last act: closes after the peer has closed its end, or at the deadline.
    void closeAfterGoodbye(std::chrono::steady_clock::time_point deadline);
    // The socket the receive thread reads; it alone closes it.
    int receiveDescriptor() const { return fd_; }

    const int socket;
    const std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();
    std::string address; // written by the receive thread before any delivery
    std::atomic<bool> admitted;
    std::atomic<bool> spoke = false; // a message it may send has arrived
    std::atomic<bool> closed = false;
    std::atomic<bool> finished = false; // the receive thread has ended
    // A send failed for another reason than a vanished peer; the box is shown once.
    std::atomic<bool> sendFailed = false;
    std::jthread receiver;

    // Receive thread only.
    struct OpenMessage {
        std::uint32_t id = 0;
        std::vector<std::uint8_t> buffer;
        std::uint16_t nextChunk = 0;
    };
    RingBuffer ring{kRingBytes};
    std::vector<OpenMessage> open;
    std::size_t openBytes = 0;
    std::size_t deferredBytes = 0; // of the frame that waits for room
    double tokens = kMessageBurst;
    std::chrono::steady_clock::time_point refilled = opened;

    // Under the network's incoming lock.
    CodeSet accepted;
    std::size_t waitingMessages = 0;
    std::size_t waitingBytes = 0;

    // Under the network's outgoing lock: this peer's data messages in the outgoing table.
    int pending = 0;

private:
    Flush sendLocked();

    std::mutex sendMutex_;
    int fd_;
    std::vector<std::uint8_t> unsent_;
    std::size_t sentFrom_ = 0;
};

} // namespace zorbel::net
