#pragma once

#include <cstdint>
#include <string>
#include <sys/socket.h>

namespace zorbel::net {

// Waits until the descriptor is ready for the events or the wake descriptor became readable.
// Returns the descriptor's revents, 0 when woken or timed out.
short pollWithWake(int fd, short events, int wakeFd, int timeoutMilliseconds);

// A socket bound to the port on every local address: one IPv6 socket that takes IPv4
// connections too, or, where the system has no IPv6, an IPv4 one. -1 with errno set on failure;
// `stage` tells which call failed.
int listeningSocket(std::uint16_t port, const char*& stage);
std::uint16_t boundPort(int fd);

// The options of every game connection: frames go out at once, and a peer that vanished
// without closing its connection is noticed within ten seconds, idle or with data on the way.
void setGameConnectionOptions(int fd);

// An IPv4 peer of the IPv6 socket shows as its IPv4 address, not as "::ffff:192.168.0.5".
std::string addressText(const sockaddr_storage& address);

} // namespace zorbel::net
