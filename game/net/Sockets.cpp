/*
 * Wraps the POSIX calls for opening a server port, tuning a connection, waiting on a descriptor
 * and printing a peer's address. Listening tries IPv6 first and falls back to IPv4 only where IPv6
 * is unavailable. The wait watches a second descriptor, so another thread can end it early.
 */
#include "game/net/Sockets.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace zorbel::net {

namespace {

// An idle peer that vanished is given up after about 4 + 3 * 2 = 10 seconds. The last value sets
// the same limit, 10000 ms, for sent data that stays unacknowledged.
constexpr int kKeepAliveIdleSeconds = 4;
constexpr int kKeepAliveIntervalSeconds = 2;
constexpr int kKeepAliveProbes = 3;
constexpr unsigned kUnacknowledgedMilliseconds = 10000;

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

} // namespace

short pollWithWake(int fd, short events, int wakeFd, int timeoutMilliseconds) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMilliseconds);
        // A signal only restarts the wait, with the full timeout again.
        if (ready < 0 && errno == EINTR)
            continue;
        // The wake descriptor wins even when fd is ready too, so steady traffic cannot hold up a
        // stop. Its data is left unread here.
        if (ready <= 0 || (fds[1].revents & POLLIN))
            return 0;
        // This can hold POLLERR, POLLHUP or POLLNVAL without the caller having asked for them.
        return fds[0].revents;
    }
}

int listeningSocket(std::uint16_t port, const char*& stage) {
    for (const int family : {AF_INET6, AF_INET}) {
        stage = "socket";
        const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            if (errno == EAFNOSUPPORT)
                continue;
            return -1;
        }
        // Set explicitly because the system default may differ, and before bind, after which it
        // can no longer be changed.
        if (family == AF_INET6)
            setOption(fd, IPPROTO_IPV6, IPV6_V6ONLY, 0);
        // A new leader must be able to listen again at once after the previous game.
        setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
        stage = "bind";
        if (bindToAnyAddress(fd, family, port))
            return fd;
        // close may overwrite errno, and the caller needs the reason bind gave.
        const int error = errno;
        ::close(fd);
        errno = error;
        // IPv6 can be present but disabled, which shows only at bind. A port in use is a real
        // failure and does not lead to the IPv4 attempt.
        if (family == AF_INET6 && (error == EADDRNOTAVAIL || error == EAFNOSUPPORT))
            continue;
        return -1;
    }
    return -1;
}

std::uint16_t boundPort(int fd) {
    // Large enough for either family; the port comes back in host byte order, or 0 on failure.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

void setGameConnectionOptions(int fd) {
    // Frames are small and each waits for an answer; coalescing them only adds delay.
    setOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    setOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    setOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepAliveIdleSeconds);
    setOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepAliveIntervalSeconds);
    setOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepAliveProbes);
    setOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, kUnacknowledgedMilliseconds);
}

std::string addressText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text,
                    sizeof text);
        return text;
    }
    const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    // A mapped address carries the IPv4 one in the last 4 of its 16 bytes, from index 12.
    if (IN6_IS_ADDR_V4MAPPED(&ip))
        ::inet_ntop(AF_INET, &ip.s6_addr[12], text, sizeof text);
    else
        ::inet_ntop(AF_INET6, &ip, text, sizeof text);
    return text;
}

} // namespace zorbel::net
