#pragma once

#include "game/net/Frames.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorbel::testing {

constexpr int kPatienceMilliseconds = 20000;

// Runs the user-interface thread's events until the condition holds; false on timeout.
template <typename Condition>
bool pumpUntil(Condition condition, int timeoutMilliseconds = kPatienceMilliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd none{-1, 0, 0};
        ::poll(&none, 0, 1);
    }
    return true;
}

// Lets the user-interface thread run for a moment, for steps that have nothing to wait for.
inline void pumpBriefly(int milliseconds = 30) {
    pumpUntil([] { return false; }, milliseconds);
}

// The system has IPv6 and its loopback address ::1.
inline bool hasIpv6Loopback() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A plain TCP socket on loopback that speaks frames byte by byte, as a peer of Transport.
class RawPeer {
public:
    RawPeer() = default;
    ~RawPeer() { close(); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connect(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(port);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        // A signal (a fuzzer's timer, say) may interrupt the call; the connection then goes on
        // being made, and becomes writable once it stands.
        if (errno != EINTR)
            return false;
        pollfd wait{fd_, POLLOUT, 0};
        int error = ETIMEDOUT;
        socklen_t length = sizeof error;
        if (::poll(&wait, 1, kPatienceMilliseconds) == 1)
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
        return error == 0;
    }

    // Listens on a free loopback port and returns it; Accept takes the one connection.
    std::uint16_t listen() {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listenFd_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }
    bool accept() {
        pollfd wait{listenFd_, POLLIN, 0};
        if (::poll(&wait, 1, kPatienceMilliseconds) != 1)
            return false;
        fd_ = ::accept(listenFd_, nullptr, nullptr);
        return fd_ >= 0;
    }

    void send(const std::vector<std::uint8_t>& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            sent += static_cast<std::size_t>(n);
        }
    }

    // Half-closes the connection: the other side reads the end of the stream.
    void finishSending() { ::shutdown(fd_, SHUT_WR); }

    // Exactly n bytes, or fewer when the peer closed or nothing came within the time.
    std::vector<std::uint8_t> receive(std::size_t n,
                                      int timeoutMilliseconds = kPatienceMilliseconds) {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < n) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, timeoutMilliseconds) != 1)
                break;
            std::uint8_t buffer[4096];
            const ssize_t got = ::recv(fd_, buffer, std::min(sizeof buffer, n - bytes.size()), 0);
            if (got <= 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

    // Appends what has arrived without waiting; false once the other side has closed.
    bool drainInto(std::vector<std::uint8_t>& inbox) {
        for (;;) {
            std::uint8_t buffer[4096];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got == 0)
                return false;
            if (got < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK;
            inbox.insert(inbox.end(), buffer, buffer + got);
        }
    }

    // True when nothing arrives within the time (the connection stays quiet).
    bool quiet(int milliseconds) {
        pollfd wait{fd_, POLLIN, 0};
        return ::poll(&wait, 1, milliseconds) == 0;
    }

    // True when the other side closed the connection.
    bool closedByPeer() {
        for (;;) {
            const auto bytes = receive(4096);
            if (bytes.empty())
                return true;
        }
    }

    struct Frame {
        net::DataFrameHeader header;
        std::vector<std::uint8_t> bytes;
        bool isAck = false;
        net::AckFrame ack;
    };
    // The next frame the peer sends; a header with length 0 and no bytes on failure.
    Frame receiveFrame() {
        Frame frame;
        auto head = receive(net::kAckFrameBytes);
        if (head.size() < net::kAckFrameBytes)
            return frame;
        if (head[6] != 0) {
            frame.isAck = true;
            frame.ack = net::decodeAckFrame(head.data());
            return frame;
        }
        const auto rest = receive(net::kDataHeaderBytes - net::kAckFrameBytes);
        head.insert(head.end(), rest.begin(), rest.end());
        if (head.size() < net::kDataHeaderBytes)
            return frame;
        frame.header = net::decodeDataHeader(head.data());
        frame.bytes = receive(frame.header.length + 1u);
        if (!frame.bytes.empty())
            frame.bytes.pop_back();
        return frame;
    }
    // The next data frame, acknowledging it; acknowledgement frames in between are skipped.
    Frame receiveDataAndAck() {
        for (;;) {
            Frame frame = receiveFrame();
            if (frame.isAck)
                continue;
            if (frame.header.length > 0)
                send(net::encodeAckFrame({frame.header.id, frame.header.chunk}));
            return frame;
        }
    }

    // Ends the connection in both directions; safe while another thread sends on it.
    void shut() {
        if (fd_ >= 0)
            ::shutdown(fd_, SHUT_RDWR);
    }

    void close() {
        for (int* fd : {&fd_, &listenFd_}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

private:
    static sockaddr_in loopback(std::uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int fd_ = -1;
    int listenFd_ = -1;
};

// A raw peer's byte stream sent from a thread of its own, so that a peer the other side has
// stopped reading from cannot block the test. The connection is shut when it goes.
class BackgroundSend {
public:
    BackgroundSend(RawPeer& peer, std::vector<std::uint8_t> bytes)
        : peer_(peer)
        , thread_([this, bytes = std::move(bytes)] { peer_.send(bytes); }) {}
    ~BackgroundSend() {
        peer_.shut();
        thread_.join();
    }
    BackgroundSend(const BackgroundSend&) = delete;
    BackgroundSend& operator=(const BackgroundSend&) = delete;

private:
    RawPeer& peer_;
    std::thread thread_;
};

// A whole message as one data frame (or the given part of the message as chunk `chunk`).
inline std::vector<std::uint8_t>
dataFrame(std::uint32_t id, const std::vector<std::uint8_t>& message, std::uint16_t chunk = 0) {
    const std::size_t offset = std::size_t{chunk} * net::kChunkBytes;
    const std::size_t n = std::min(net::kChunkBytes, message.size() - offset);
    return net::encodeDataFrame({id, chunk, static_cast<std::uint32_t>(message.size()),
                                 static_cast<std::uint16_t>(n), offset + n == message.size()},
                                message.data() + offset);
}

// Every chunk of a message, as data frames one after the other.
inline std::vector<std::uint8_t> dataFrames(std::uint32_t id,
                                            const std::vector<std::uint8_t>& message) {
    std::vector<std::uint8_t> frames;
    for (std::size_t chunk = 0; chunk * net::kChunkBytes < message.size(); ++chunk) {
        const auto frame = dataFrame(id, message, static_cast<std::uint16_t>(chunk));
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    return frames;
}

// The frames of a byte stream as a peer sent them: acknowledgements and data frames.
struct StreamFrames {
    std::vector<net::AckFrame> acks;
    std::vector<std::vector<std::uint8_t>> messages; // single-frame messages
};
inline StreamFrames splitStream(const std::vector<std::uint8_t>& bytes) {
    StreamFrames frames;
    std::size_t at = 0;
    while (at + net::kAckFrameBytes <= bytes.size()) {
        if (bytes[at + 6] != 0) {
            frames.acks.push_back(net::decodeAckFrame(&bytes[at]));
            at += net::kAckFrameBytes;
            continue;
        }
        if (at + net::kDataHeaderBytes > bytes.size())
            break;
        const net::DataFrameHeader header = net::decodeDataHeader(&bytes[at]);
        if (at + net::kDataFrameOverhead + header.length > bytes.size())
            break;
        frames.messages.emplace_back(bytes.begin() + at + net::kDataHeaderBytes,
                                     bytes.begin() + at + net::kDataHeaderBytes + header.length);
        at += net::kDataFrameOverhead + header.length;
    }
    return frames;
}

inline std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t code) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    bytes[0] = code;
    return bytes;
}

inline std::vector<std::uint8_t> join(std::vector<std::uint8_t> a,
                                      const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace zorbel::testing
