#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimpsim {

struct SimOptions {
    int variant = 0;
    int players = 4;
    long games = 1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool pusten = true;
    bool threeRolls = true;
    bool strictRules = true;
    std::vector<int> strongSeats; // seats played by the strong computer player
    std::string traceFile;        // empty: no trace
    std::string loadFile;         // a saved game to play on from; empty: new games
    bool help = false;
};

// Parses the command line (without the program name). On a bad option returns nothing and
// sets error.
std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usageText();

} // namespace plimpsim
