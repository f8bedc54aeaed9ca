// plimp-sim traces for every variant, player count and rule switch, compared with traces
// recorded from an earlier build: for the same seeds the rules must play the same games.
// Most are pinned by line count and digest, two line by line.

#include "tools/plimp-sim/Simulation.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// The name is the key in digests.txt and, for the cases compared in full, also the stem of the
// trace file's name.
struct TraceCase {
    std::string name;
    plimpsim::SimOptions options;
};

// Builds 4 variants * 4 player counts * 8 rule sets = 128 cases, plus two with strong seats per
// variant, 136 in all. Names and seeds are derived from the loop values, so changing either breaks
// the match with the recorded traces.
std::vector<TraceCase> allCases() {
    std::vector<TraceCase> cases;
    for (int variant = 0; variant <= 3; ++variant) {
        for (int players = 1; players <= 4; ++players) {
            for (int rules = 0; rules < 8; ++rules) {
                plimpsim::SimOptions options;
                options.variant = variant;
                options.players = players;
                options.games = 3;
                // Each case has its own seed: variant 3, two players, rule set 7 gives 1000 + 300
                // + 20 + 7 = 1327. The strong cases start at 2000 and stay clear of these.
                options.seed =
                    static_cast<std::uint64_t>(1000 + variant * 100 + players * 10 + rules);
                // A set bit switches its rule off. Rule set 0 has all three on; 5, binary 101,
                // turns off pusten and strictRules and keeps threeRolls.
                options.pusten = (rules & 1) == 0;
                options.threeRolls = (rules & 2) == 0;
                options.strictRules = (rules & 4) == 0;
                cases.push_back({"v" + std::to_string(variant) + "-p" + std::to_string(players) +
                                     "-r" + std::to_string(rules),
                                 options});
            }
        }
        // Strong seats 1 and 3 play in a game of four, strong seat 2 in a game of two.
        for (const std::vector<int>& strong : {std::vector<int>{1, 3}, std::vector<int>{2}}) {
            plimpsim::SimOptions options;
            options.variant = variant;
            options.players = strong.size() == 1 ? 2 : 4;
            options.games = 3;
            options.seed = static_cast<std::uint64_t>(2000 + variant * 10 + options.players);
            options.strongSeats = strong;
            cases.push_back(
                {"v" + std::to_string(variant) + "-p" + std::to_string(options.players) + "-strong",
                 options});
        }
    }
    return cases;
}

// Gives the line count in decimal, a space and a 64-bit hash in hex. The hash depends on the order
// of the bytes, and its multiplication wraps around, which is well defined for unsigned numbers.
std::string digest(const std::string& trace) {
    std::uint64_t hash = 14695981039346656037ull;
    long lines = 0;
    for (const char c : trace) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
        lines += c == '\n' ? 1 : 0;
    }
    std::ostringstream text;
    text << lines << " " << std::hex << hash;
    return text.str();
}

std::map<std::string, std::string> expectedDigests() {
    std::map<std::string, std::string> digests;
    std::ifstream in(std::filesystem::path(ZORBEL_GOLDEN_TRACES) / "digests.txt");
    // The first word of a line is the name, the rest is the digest as digest() writes it. A file
    // that can't be opened gives an empty map, so every case then fails with "no digest".
    for (std::string name, rest; in >> name && std::getline(in >> std::ws, rest);)
        digests[name] = rest;
    return digests;
}

// Binary mode keeps line ends as they are, since the comparison is byte for byte. A missing file
// reads as empty.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GoldenTraceTest, EveryVariantPlayerCountAndRuleSwitchPlaysAsRecorded) {
    const auto expected = expectedDigests();
    // Collects the digests of this run in the format expectedDigests() reads, for passing cases
    // too, so the two files can be compared directly.
    std::ofstream actual("golden-traces.actual.txt");
    for (const TraceCase& each : allCases()) {
        std::ostringstream trace;
        plimpsim::runSimulation(each.options, &trace);
        const std::string got = digest(trace.str());
        actual << each.name << " " << got << "\n";
        const auto at = expected.find(each.name);
        EXPECT_EQ(got, at == expected.end() ? "no digest" : at->second) << each.name;
    }
}

TEST(GoldenTraceTest, TwoGamesLineByLine) {
    // The names must be spelled as allCases() builds them, as a name without a case compares
    // nothing.
    for (const char* name : {"v0-p4-r0", "v3-p2-r7"}) {
        for (const TraceCase& each : allCases()) {
            if (each.name != name)
                continue;
            std::ostringstream trace;
            plimpsim::runSimulation(each.options, &trace);
            // Written before the comparison, so the trace is there to compare when the test fails;
            // the temporary stream closes the file at the end of the statement.
            std::ofstream(each.name + ".actual.jsonl") << trace.str();
            EXPECT_EQ(trace.str(), readFile(std::filesystem::path(ZORBEL_GOLDEN_TRACES) /
                                            (each.name + ".jsonl")))
                << each.name;
        }
    }
}

} // namespace
