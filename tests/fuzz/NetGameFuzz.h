#pragma once

#include "tests/fuzz/FuzzSupport.h"
#include "tests/net/NetGameFixture.h"

#include <initializer_list>
#include <string>
#include <vector>

// What the two protocol targets share: a copy of the game, the operations an input is made of,
// and the checks after each of them.
namespace zorbel::fuzz {

enum NetOperation {
    kNetMessage, // a message arrives: [connection byte] + 16-bit length + bytes
    kNetTicks,   // the action timer runs: count byte
    kNetUser,    // the user acts: what byte (see each target)
    kNetOperations
};

inline constexpr int kMaxNetOperations = 400;

inline std::vector<std::uint8_t> toVector(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// The game a copy shows never breaks the board's rules, whatever the other copies send.
void checkNetCopy(const testing::Copy& copy);

// Seeds: the operations, written by the same rules the targets read them.
class NetScript : public FuzzScript {
public:
    NetScript& message(const std::vector<std::uint8_t>& bytes, int connection = -1) {
        byte(kNetMessage);
        if (connection >= 0)
            byte(connection);
        sizedRun(bytes);
        return *this;
    }
    NetScript& ticks(int count) {
        while (count > 0) {
            byte(kNetTicks).byte(std::min(count, 255));
            count -= 255;
        }
        return *this;
    }
    // The user's action with the bytes it reads.
    NetScript& user(int action, std::initializer_list<int> arguments = {}) {
        byte(kNetUser).byte(action);
        for (int argument : arguments)
            byte(argument);
        return *this;
    }
};

} // namespace zorbel::fuzz
