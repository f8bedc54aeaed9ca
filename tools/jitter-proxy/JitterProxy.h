#pragma once

#include <cstdint>
#include <string>

namespace jitterproxy {

struct ProxyOptions {
    std::uint16_t listenPort = 0; // 0 picks a free one
    std::string targetHost = "127.0.0.1";
    std::uint16_t targetPort = 0;
    int maxDelayMilliseconds = 300;
    std::uint64_t seed = 1;
};

// Forwards every TCP connection made to the listening port (on the loopback address) to the
// target. Each chunk read from either side is passed on after a random delay of 0 to the
// maximum, drawn from a generator seeded per connection and direction; chunks of one direction
// keep their order, and an end of stream follows the last chunk.
class JitterProxy {
public:
    explicit JitterProxy(ProxyOptions options);
    ~JitterProxy();
    JitterProxy(const JitterProxy&) = delete;
    JitterProxy& operator=(const JitterProxy&) = delete;

    // Binds and listens; false with errno set when that fails.
    bool listen();
    std::uint16_t port() const { return port_; }
    // Accepts and forwards until the process ends.
    [[noreturn]] void run();

private:
    void serve(int client, std::uint64_t connection);

    ProxyOptions options_;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace jitterproxy
