/*
 * Checks how the text typed for a leader's address is split into host and port, with a fallback
 * port when the text names none. Accepted texts are also written back and parsed again, which must
 * give the same address. Refused texts must produce an exact German message, and a last test pins
 * the longest host name.
 */
#include "game/net/LeaderAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(LeaderAddressTest, ReadsNamesAndAddressesWithAndWithoutPort) {
    // A single colon separates the port, while several colons without brackets belong to an IPv6
    // address. Blanks at the ends are dropped, and a zone such as %eth0 stays part of the host.
    const struct {
        const char* text;
        const char* host;
        int port;
    } cases[] = {
        {"192.168.0.5", "192.168.0.5", 7777},
        {"192.168.0.5:9000", "192.168.0.5", 9000},
        {"localhost", "localhost", 7777},
        {" spiel-leiter.example:8888 ", "spiel-leiter.example", 8888},
        {"::1", "::1", 7777},
        {"::1:8888", "::1:8888", 7777}, // an IPv6 address of its own: a port needs brackets
        {"[::1]", "::1", 7777},
        {"[::1]:8888", "::1", 8888},
        {"fe80::1%eth0", "fe80::1%eth0", 7777},
        {"[fe80::1%eth0]:65535", "fe80::1%eth0", 65535},
        {"::ffff:127.0.0.1", "::ffff:127.0.0.1", 7777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto address = zorbel::net::parseLeaderAddress(c.text, 7777, error);
        ASSERT_TRUE(address) << error;
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        // Written back, the address reads as the same one.
        const std::string written = zorbel::net::leaderAddressText(*address);
        // The fallback is 1 here, a port no case expects, so a written text that left out its port
        // would fail even for 7777. Brackets matter too: host "::1:8888" with port 7777 written
        // bare would read as the longer IPv6 address "::1:8888:7777".
        const auto again = zorbel::net::parseLeaderAddress(written, 1, error);
        ASSERT_TRUE(again) << written << ": " << error;
        EXPECT_EQ(again->host, address->host) << written;
        EXPECT_EQ(again->port, address->port) << written;
    }
}

TEST(LeaderAddressTest, RefusalsQuoteTheTextAndSayWhatIsWrong) {
    // Ports 0 and 65536 lie just outside the range on either side. "1:2:3" has too many colons for
    // host and port but is no IPv6 address either, so it gets the message that names both forms.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "Die Adresse des Spielleiters fehlt"},
        {"  ", "Die Adresse des Spielleiters fehlt"},
        {"[::1", "\"[::1\" ist keine gültige Adresse: die eckige Klammer wird nicht geschlossen"},
        {"[localhost]:8888", "\"[localhost]:8888\" ist keine gültige Adresse: in eckigen "
                             "Klammern steht eine IPv6-Adresse, etwa [::1]"},
        {"[::1]8888", "\"[::1]8888\" ist keine gültige Adresse: nach der Klammer folgt nur noch "
                      "ein Doppelpunkt mit dem Port"},
        {"[::1]:", "\"[::1]:\" ist keine gültige Adresse: nach dem Doppelpunkt fehlt der Port"},
        {"localhost:", "\"localhost:\" ist keine gültige Adresse: nach dem Doppelpunkt fehlt der "
                       "Port"},
        {"localhost:0", "\"localhost:0\" ist keine gültige Adresse: \"0\" ist kein Port von 1 bis "
                        "65535"},
        {"localhost:65536", "\"localhost:65536\" ist keine gültige Adresse: \"65536\" ist kein "
                            "Port von 1 bis 65535"},
        {"localhost:acht", "\"localhost:acht\" ist keine gültige Adresse: \"acht\" ist kein Port "
                           "von 1 bis 65535"},
        {":8888", "\":8888\" ist keine gültige Adresse: vor dem Doppelpunkt fehlt der Rechner"},
        {"spiel leiter", "\"spiel leiter\" ist keine gültige Adresse: ein Rechnername besteht aus "
                         "Buchstaben, Ziffern, Punkten und Bindestrichen"},
        {"gäste.example", "\"gäste.example\" ist keine gültige Adresse: ein Rechnername besteht "
                          "aus Buchstaben, Ziffern, Punkten und Bindestrichen"},
        {"1:2:3", "\"1:2:3\" ist keine gültige Adresse: sie ist weder ein Rechnername noch eine "
                  "IPv6-Adresse (mit Port in eckigen Klammern, etwa [::1]:8888)"},
        {"fe80::1%", "\"fe80::1%\" ist keine gültige Adresse: sie ist weder ein Rechnername noch "
                     "eine IPv6-Adresse (mit Port in eckigen Klammern, etwa [::1]:8888)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh string for each case keeps a message from an earlier case from passing as this
        // one's.
        std::string error;
        EXPECT_FALSE(zorbel::net::parseLeaderAddress(c.text, 7777, error));
        EXPECT_EQ(error, c.error);
    }
}

// 253 characters is the longest host name DNS allows in written form, so 254 is the first length
// refused. The name consists of permitted letters only, which leaves its length as the one reason
// for refusal.
TEST(LeaderAddressTest, ANameTooLongForTheNameServiceIsRefused) {
    std::string error;
    EXPECT_TRUE(zorbel::net::parseLeaderAddress(std::string(253, 'a'), 7777, error));
    EXPECT_FALSE(zorbel::net::parseLeaderAddress(std::string(254, 'a'), 7777, error));
}

} // namespace
