#pragma once

#include "game/net/Frames.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zorbel::net {

// Where a joining copy finds its leader: a host name or an IPv4 or IPv6 address, and a port.
struct LeaderAddress {
    std::string host;
    std::uint16_t port = kGamePort;
};

// Reads an address as a user writes it: "spielleiter.example", "192.168.0.5", "::1" or
// "fe80::1%eth0", optionally followed by ":PORT"; an IPv6 address with a port is written in
// brackets, "[::1]:8888". Without a port the address gets the default port. On a mistake returns
// nothing and sets the error: a German sentence without its final period that quotes the text
// and says what is wrong with it.
std::optional<LeaderAddress> parseLeaderAddress(const std::string& text, std::uint16_t defaultPort,
                                                std::string& error);

// The address written back as parseLeaderAddress reads it, an IPv6 address in brackets.
std::string leaderAddressText(const LeaderAddress& address);

} // namespace zorbel::net
