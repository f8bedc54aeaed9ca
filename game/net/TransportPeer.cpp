#include "game/net/TransportPeer.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zorbel::net {

Transport::Peer::Peer(int socketNumber, int descriptor, bool admittedAtStart, const CodeSet& codes)
    : socket(socketNumber)
    , admitted(admittedAtStart)
    , accepted(codes)
    , fd_(descriptor) {}

Transport::Peer::Flush Transport::Peer::send(const std::vector<std::uint8_t>& frame) {
    std::lock_guard lock(sendMutex_);
    if (closed || fd_ < 0)
        return Flush::Lost;
    if (unsent_.size() - sentFrom_ + frame.size() > kUnsentBytesPerConnection) {
        // The peer does not read what it is sent.
        closed = true;
        ::shutdown(fd_, SHUT_RDWR);
        return Flush::Lost;
    }
    unsent_.insert(unsent_.end(), frame.begin(), frame.end());
    return sendLocked();
}

Transport::Peer::Flush Transport::Peer::sendUnsent() {
    std::lock_guard lock(sendMutex_);
    return sendLocked();
}

Transport::Peer::Flush Transport::Peer::sendLocked() {
    while (sentFrom_ < unsent_.size()) {
        if (closed || fd_ < 0) {
            unsent_.clear();
            sentFrom_ = 0;
            return Flush::Lost;
        }
        const ssize_t n = ::send(fd_, unsent_.data() + sentFrom_, unsent_.size() - sentFrom_,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sentFrom_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // A peer that closed its end is gone without a word, as when its receive thread ends.
        if (errno != EPIPE && errno != ECONNRESET)
            sendFailed = true;
        closed = true;
        ::shutdown(fd_, SHUT_RDWR);
        unsent_.clear();
        sentFrom_ = 0;
        return Flush::Lost;
    }
    // Sent bytes are dropped in one go once they are the larger part.
    if (sentFrom_ > 0 && sentFrom_ * 2 >= unsent_.size()) {
        unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(sentFrom_));
        sentFrom_ = 0;
    }
    return sentFrom_ < unsent_.size() ? Flush::Waiting : Flush::Done;
}

int Transport::Peer::unsentDescriptor() {
    std::lock_guard lock(sendMutex_);
    return !closed && sentFrom_ < unsent_.size() ? fd_ : -1;
}

void Transport::Peer::shut() {
    std::lock_guard lock(sendMutex_);
    closed = true;
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
}

void Transport::Peer::closeDescriptor() {
    std::lock_guard lock(sendMutex_);
    closed = true;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// A socket closed with bytes it has not read sends a reset, and a reset makes the peer throw
// away what it has not read yet, the last message sent to it among them. So the connection
// ends with FIN, and what the peer still sends is read and dropped until it closes too.
void Transport::Peer::closeAfterGoodbye(std::chrono::steady_clock::time_point deadline) {
    std::lock_guard lock(sendMutex_);
    if (fd_ < 0)
        return;
    if (!closed) {
        closed = true;
        ::shutdown(fd_, SHUT_WR);
        char scrap[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                break;
            const ssize_t n = ::recv(fd_, scrap, sizeof scrap, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                break;
        }
    }
    ::close(fd_);
    fd_ = -1;
}

} // namespace zorbel::net
