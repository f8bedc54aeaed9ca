/*
 * Splits the address a user typed into host and port, and writes such a pair back as text. Parsing
 * trims the input, then picks one of three forms by the first character and the number of colons:
 * a bracketed IPv6 address, a bare IPv6 address, or a name or IPv4 address. Only the first and
 * last can carry a port, which is checked at the end for both. Nothing is looked up here, so a
 * well-formed host may still not exist.
 */
#include "game/net/LeaderAddress.h"

#include "game/net/Messages.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace zorbel::net {

namespace {

// The longest name the name service takes.
constexpr std::size_t kMaxHostLength = 253;

// Plain ASCII ranges, so the result does not depend on the locale; umlauts are refused.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool isHostName(const std::string& text) {
    return !text.empty() && text.size() <= kMaxHostLength &&
           std::all_of(text.begin(), text.end(), isNameCharacter);
}

// An IPv6 address, with the zone of a link-local one after "%" ("fe80::1%eth0").
bool isIpv6Address(const std::string& text) {
    // inet_pton knows no zones, so only the part before "%" is given to it. Without a "%", percent
    // is npos and substr returns the whole text. An empty zone, as in "fe80::1%", is refused by
    // isHostName.
    const std::size_t percent = text.find('%');
    in6_addr address{};
    if (::inet_pton(AF_INET6, text.substr(0, percent).c_str(), &address) != 1)
        return false;
    return percent == std::string::npos || isHostName(text.substr(percent + 1));
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For " ::1 " first is 1 and the last kept position is 3, which gives a length of 3.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<LeaderAddress> parseLeaderAddress(const std::string& input, std::uint16_t defaultPort,
                                                std::string& error) {
    const std::string text = trimmed(input);
    if (text.empty()) {
        error = "Die Adresse des Spielleiters fehlt";
        return std::nullopt;
    }
    const std::string refused = quoted(text) + " ist keine gültige Adresse: ";
    LeaderAddress address{{}, defaultPort};
    // Unset means that no port was written and the default stays. Set but empty means a colon with
    // nothing after it, as in "[::1]:", which is a mistake.
    std::optional<std::string> port;
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string::npos) {
            error = refused + "die eckige Klammer wird nicht geschlossen";
            return std::nullopt;
        }
        // With "[::1]:8888" close is 4, the host is the three characters "::1" and the rest is
        // ":8888".
        address.host = text.substr(1, close - 1);
        if (!isIpv6Address(address.host)) {
            error = refused + "in eckigen Klammern steht eine IPv6-Adresse, etwa [::1]";
            return std::nullopt;
        }
        const std::string rest = text.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            error = refused + "nach der Klammer folgt nur noch ein Doppelpunkt mit dem Port";
            return std::nullopt;
        }
        if (!rest.empty())
            port = rest.substr(1);
    } else if (std::count(text.begin(), text.end(), ':') > 1) {
        // The colons belong to an IPv6 address; a port after it needs the brackets.
        if (!isIpv6Address(text)) {
            error = refused + "sie ist weder ein Rechnername noch eine IPv6-Adresse (mit Port in "
                              "eckigen Klammern, etwa [::1]:8888)";
            return std::nullopt;
        }
        address.host = text;
    } else {
        // At most one colon is left at this point, so whatever follows it can only be the port.
        const std::size_t colon = text.find(':');
        address.host = text.substr(0, colon);
        if (colon != std::string::npos)
            port = text.substr(colon + 1);
        if (address.host.empty()) {
            error = refused + "vor dem Doppelpunkt fehlt der Rechner";
            return std::nullopt;
        }
        if (!isHostName(address.host)) {
            error = refused + "ein Rechnername besteht aus Buchstaben, Ziffern, Punkten und "
                              "Bindestrichen";
            return std::nullopt;
        }
    }
    if (port) {
        // These bounds let the number fit into 16 bits, so the cast below loses nothing.
        const auto number = parseNumber(*port, 1, 65535);
        if (!number) {
            error = refused + (port->empty() ? std::string("nach dem Doppelpunkt fehlt der Port")
                                             : quoted(*port) + " ist kein Port von 1 bis 65535");
            return std::nullopt;
        }
        address.port = static_cast<std::uint16_t>(*number);
    }
    return address;
}

// A host that parseLeaderAddress accepted contains a colon only if it is an IPv6 address; without
// brackets its port could not be told from the address.
std::string leaderAddressText(const LeaderAddress& address) {
    const std::string port = std::to_string(address.port);
    return address.host.find(':') != std::string::npos ? "[" + address.host + "]:" + port
                                                       : address.host + ":" + port;
}

} // namespace zorbel::net
