#pragma once

#include "game/net/MessageLink.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zorbel::testing {

// Copies of the game connected in memory, without threads or sockets: a message queued on one
// side waits on the other until that side's deliverWaiting, in the order it was sent, so a
// test decides exactly when each copy reads. Every message queued is written to the log.
class Switchboard {
public:
    struct Sent {
        std::string from;
        std::string to;
        std::vector<std::uint8_t> bytes;
    };

    // A link for the copy with this address text, as the network layer's factory makes them.
    std::unique_ptr<net::MessageLink> makeLink(const std::string& address);

    // Called for every message queued, with the sender's address.
    std::function<void(const Sent&)> onSent;

    class Link;

private:
    friend class Link;
    Link* leaderAt(std::uint16_t port) const;
    void listen(std::uint16_t port, Link* link);
    void forget(Link* link);

    std::map<std::uint16_t, Link*> leaders_;
};

} // namespace zorbel::testing
