#include "tools/jitter-proxy/JitterProxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace jitterproxy {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunkBytes = 16 * 1024;
// Bytes one direction may hold back; a faster sender waits, as behind a slow line.
constexpr std::size_t kQueuedBytesLimit = 8u << 20;

struct Chunk {
    Clock::time_point due;
    std::vector<std::uint8_t> bytes; // empty: the end of the stream
};

// One direction of a connection: a reader that stamps each chunk with its delivery time and a
// writer that delivers the chunks in order once they are due.
class Direction {
public:
    Direction(int from, int to, std::uint64_t seed, int maxDelay)
        : from_(from)
        , to_(to)
        , random_(seed)
        , delay_(0, maxDelay) {}

    void read() {
        std::vector<std::uint8_t> buffer(kChunkBytes);
        Clock::time_point lastDue = Clock::now();
        for (;;) {
            const ssize_t n = ::recv(from_, buffer.data(), buffer.size(), 0);
            if (n < 0 && errno == EINTR)
                continue;
            // Later chunks never overtake earlier ones.
            lastDue = std::max(lastDue, Clock::now() + std::chrono::milliseconds(delay_(random_)));
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return queuedBytes_ < kQueuedBytesLimit || stopped_; });
            if (stopped_)
                return;
            if (n <= 0) {
                queue_.push_back({lastDue, {}});
                changed_.notify_all();
                return;
            }
            queue_.push_back({lastDue, {buffer.begin(), buffer.begin() + n}});
            queuedBytes_ += static_cast<std::size_t>(n);
            changed_.notify_all();
        }
    }

    // Returns when the stream ended or the other side is gone; false in the latter case.
    bool write() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queue_.empty(); });
            Chunk chunk = std::move(queue_.front());
            queue_.pop_front();
            queuedBytes_ -= chunk.bytes.size();
            changed_.notify_all();
            lock.unlock();
            std::this_thread::sleep_until(chunk.due);
            if (chunk.bytes.empty()) {
                ::shutdown(to_, SHUT_WR);
                return true;
            }
            if (!sendAll(chunk.bytes)) {
                stop();
                return false;
            }
        }
    }

    // The reader stops taking chunks; a reader blocked in recv ends when its socket is shut.
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    bool sendAll(const std::vector<std::uint8_t>& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(to_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    int from_;
    int to_;
    std::mt19937_64 random_;
    std::uniform_int_distribution<int> delay_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Chunk> queue_;
    std::size_t queuedBytes_ = 0;
    bool stopped_ = false;
};

int connectTo(const std::string& host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void noDelay(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

JitterProxy::JitterProxy(ProxyOptions options)
    : options_(std::move(options)) {}

JitterProxy::~JitterProxy() {
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

bool JitterProxy::listen() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return false;
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(options_.listenPort);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 16) != 0)
        return false;
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    return true;
}

void JitterProxy::run() {
    for (std::uint64_t connection = 0;; ++connection) {
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::thread(&JitterProxy::serve, this, client, connection).detach();
    }
}

void JitterProxy::serve(int client, std::uint64_t connection) {
    const int target = connectTo(options_.targetHost, options_.targetPort);
    if (target < 0) {
        std::fprintf(stderr, "jitter-proxy: cannot reach %s:%u\n", options_.targetHost.c_str(),
                     unsigned(options_.targetPort));
        ::close(client);
        return;
    }
    noDelay(client);
    noDelay(target);
    // Every connection and direction draws its own delays, the same on every run.
    const std::uint64_t seed = options_.seed * 1000003 + connection * 2;
    Direction up(client, target, seed, options_.maxDelayMilliseconds);
    Direction down(target, client, seed + 1, options_.maxDelayMilliseconds);
    // A side that cannot take bytes any more ends the connection in both directions.
    const auto forward = [&](Direction& direction) {
        if (!direction.write()) {
            ::shutdown(client, SHUT_RDWR);
            ::shutdown(target, SHUT_RDWR);
        }
    };
    std::thread upReader([&] { up.read(); });
    std::thread downReader([&] { down.read(); });
    std::thread downWriter([&] { forward(down); });
    forward(up);
    downWriter.join();
    // Both streams ended: wake a reader still waiting for room or for bytes.
    up.stop();
    down.stop();
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(target, SHUT_RDWR);
    upReader.join();
    downReader.join();
    ::close(client);
    ::close(target);
}

} // namespace jitterproxy
