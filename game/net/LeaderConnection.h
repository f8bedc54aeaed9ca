#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace zorbel::net {

// A TCP connection to the leader, or why there is none.
struct LeaderConnection {
    int fd = -1;         // connected and blocking; -1 when there is no connection
    std::string failure; // what the user is told when there is none; empty when cancelled
};

// Connects to a host given by name, IPv4 or IPv6 address, for a thread that may wait. The name is
// looked up on a thread of its own, so that a name service that does not answer costs at most
// the lookup time; then every address the name stands for is tried in turn, each with its share
// of the connect time. Once the cancel descriptor becomes readable, the wait ends at once.
LeaderConnection connectToLeader(const std::string& host, std::uint16_t port, int cancelFd,
                                 std::chrono::milliseconds lookupTime,
                                 std::chrono::milliseconds connectTime);

// What the user is told when the name lookup of the host ended with the error (EAI_...).
std::string lookupFailure(const std::string& host, int error);

} // namespace zorbel::net
