/*
 * Tests the simulator from its options to its results without starting the program. Option lists
 * go through parseOptions(), and simulated games through runSimulation(), whose trace is checked
 * by playing it again: TraceReplay keeps a state of its own, moves the figures line by line and
 * compares its counts with the totals of the result. Further tests hold the same seed to the same
 * trace and measure the strong player against the standard one. The strong seats are a list of
 * seat numbers in the options, and an empty list leaves all seats to the standard player.
 */
#include "game/core/Figures.h"
#include "tools/plimp-sim/SimOptions.h"
#include "tools/plimp-sim/Simulation.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

using namespace plimpsim;

namespace {

// Drops the error text, for the test in which only the parsed options matter.
std::optional<SimOptions> parse(std::vector<std::string> args) {
    std::string error;
    return parseOptions(args, error);
}

TEST(PlimpSimOptionsTest, AcceptsEveryOption) {
    // Mixes both spellings of a value, "--players=2" and "--games 7". The switches starting with
    // "--no-" take no value and turn off rules that are on by default.
    const auto options =
        parse({"--variant", "3", "--players=2", "--games", "7", "--seed", "99", "--no-pusten",
               "--no-dreimal", "--no-streng", "--trace", "t.json", "--strong", "2,1"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->variant, 3);
    EXPECT_EQ(options->players, 2);
    EXPECT_EQ(options->games, 7);
    EXPECT_EQ(options->seed, 99u);
    EXPECT_TRUE(options->seedGiven);
    EXPECT_FALSE(options->pusten);
    EXPECT_FALSE(options->threeRolls);
    EXPECT_FALSE(options->strictRules);
    EXPECT_EQ(options->traceFile, "t.json");
    // The seats keep the order in which they were given.
    EXPECT_EQ(options->strongSeats, (std::vector<int>{2, 1}));
}

TEST(PlimpSimOptionsTest, RefusesBadOptions) {
    // The numbers lie just outside the limits: variants go from 0 to 3, players from 1 to 4, and
    // at least one game is needed. In the last list seat 3 is refused although "--players 2" comes
    // after it, so the seats can be judged only when all options have been read.
    const std::vector<std::vector<std::string>> bad = {
        {"--variant", "4"},   {"--variant", "-1"}, {"--players", "0"},
        {"--players", "5"},   {"--games", "0"},    {"--games", "12x"},
        {"--seed", "-3"},     {"--seed"},          {"--trace"},
        {"--frobnicate"},     {"--no-pusten=1"},   {"4"},
        {"--strong"},         {"--strong", "5"},   {"--strong", ""},
        {"--strong", "1,,2"}, {"--strong", "2,"},  {"--strong", "3", "--players", "2"}};
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        std::string error;
        EXPECT_FALSE(parseOptions(args, error));
        EXPECT_FALSE(error.empty());
    }
}

// Follows a trace and checks that it replays: every move starts where the figure stands,
// every capture hits the figure on its field, and the end matches the finishings.
class TraceReplay {
public:
    // Takes the lines in the order of the trace, starting with a game line, since that one builds
    // the board. A pattern has to match the whole line, so an additional or missing field ends in
    // the failure at the bottom. The patterns are static and compiled once for all lines.
    void line(const std::string& line) {
        static const std::regex kGame(R"(\{"ev":"game","variant":(\d),"players":(\d),"seed":\d+,)"
                                      R"("pusten":(true|false),"dreimal":(true|false),)"
                                      R"("streng":(true|false)\})");
        static const std::regex kTurn(R"(\{"ev":"turn","player":(\d)\})");
        static const std::regex kRoll(
            R"(\{"ev":"roll","player":(\d),"value":([1-6]),"attempt":(\d)\})");
        static const std::regex kCapture(
            R"(\{"ev":"capture","player":(\d),"figure":(\d),"field":(\d+),"home":(\d+)\})");
        static const std::regex kMove(
            R"(\{"ev":"move","player":(\d),"figure":(\d),"from":(\d+),"to":(\d+)\})");
        static const std::regex kPusten(
            R"(\{"ev":"pusten","player":(\d),"figure":(\d),"victim":(\d),"home":(\d+)\})");
        static const std::regex kNoMove(R"(\{"ev":"nomove","player":(\d)\})");
        static const std::regex kFinish(
            R"(\{"ev":"finish","player":(\d),"place":(\d),"points":(\d+)\})");
        static const std::regex kEnd(
            R"(\{"ev":"end","places":\[([\d,]*)\],"points":\[([\d,]*)\],"captured":\[([\d,]*)\]\})");

        std::smatch m;
        // Reads a group of the latest match as a number, so it may be used only inside the branch
        // whose pattern has just matched.
        auto n = [&](int i) {
            return std::stoi(m[i]);
        };
        if (std::regex_match(line, m, kGame)) {
            // A new game starts from a fresh state and an empty finishing list, while the counters
            // run on over all games of the trace.
            state_ = {};
            state_.variant = static_cast<zorbel::core::Variant>(n(1));
            state_.playerCount = n(2);
            zorbel::core::buildBoard(state_.board, state_.variant);
            zorbel::core::placeFiguresAtHome(state_);
            finishOrder_.clear();
            ++games;
        } else if (std::regex_match(line, m, kTurn)) {
            ++turns;
        } else if (std::regex_match(line, m, kRoll)) {
            ++rolls;
        } else if (std::regex_match(line, m, kCapture)) {
            // The player here is the one who is hit: the figure must stand on the named field and
            // then goes to its home field.
            EXPECT_EQ(state_.players[n(1)].figures[n(2)], n(3)) << line;
            state_.players[n(1)].figures[n(2)] = n(4);
            ++captures;
        } else if (std::regex_match(line, m, kMove)) {
            EXPECT_EQ(state_.players[n(1)].figures[n(2)], n(3)) << line;
            state_.players[n(1)].figures[n(2)] = n(4);
            ++moves;
        } else if (std::regex_match(line, m, kPusten)) {
            // This line names no starting field, so there is nothing to compare; the figure is
            // just put on its home field.
            state_.players[n(1)].figures[n(2)] = n(4);
        } else if (std::regex_match(line, m, kNoMove)) {
        } else if (std::regex_match(line, m, kFinish)) {
            // Holds only if the move that brought in the last figure came earlier in the trace.
            EXPECT_TRUE(zorbel::core::allInGoal(state_, n(1))) << line;
            finishOrder_[n(1)] = n(2);
        } else if (std::regex_match(line, m, kEnd)) {
            // Rebuilds the list of places in seat order: if seat 2 finished first, then seat 1,
            // then seat 3, the text is "2,1,3". A seat without a finish line would give 0 and fail
            // the comparison.
            std::string expected;
            for (int p = 1; p <= state_.playerCount; ++p)
                expected += (p > 1 ? "," : "") + std::to_string(finishOrder_[p]);
            EXPECT_EQ(m[1].str(), expected);
            // Play goes on until the last seat is in as well, not just until a winner is known.
            EXPECT_TRUE(zorbel::core::everyPlayerInGoal(state_));
            ++ends;
        } else {
            ADD_FAILURE() << "unexpected trace line: " << line;
        }
    }

    // Totals over all games, public so that the caller can compare them with those of the
    // simulation.
    int games = 0, turns = 0, rolls = 0, captures = 0, moves = 0, ends = 0;

private:
    zorbel::core::GameState state_;
    std::map<int, int> finishOrder_;
};

// Plays two three-player games of every variant with the given strong seats and replays them.
void expectTracesReplay(const std::vector<int>& strongSeats) {
    for (int variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        SimOptions options;
        options.variant = variant;
        options.players = 3;
        options.games = 2;
        options.seed = 11;
        options.strongSeats = strongSeats;
        std::ostringstream trace;
        // With a stream given, the simulation writes its trace there, and the result holds the
        // totals counted independently of the replay.
        const SimResult result = runSimulation(options, &trace);
        EXPECT_EQ(result.unfinishedGames, 0);

        std::istringstream lines(trace.str());
        std::string line;
        TraceReplay replay;
        // The first two lines are checked literally, but have to go through the replay too:
        // without the game line there would be no board for the moves.
        std::getline(lines, line);
        EXPECT_EQ(line.rfind(R"({"ev":"game","variant":)", 0), 0u);
        replay.line(line);
        std::getline(lines, line);
        EXPECT_EQ(line, R"({"ev":"turn","player":1})");
        replay.line(line);
        while (std::getline(lines, line))
            replay.line(line);
        EXPECT_EQ(replay.games, 2);
        EXPECT_EQ(replay.ends, 2);
        // A line lost or written twice would show up here, even if the figures happened to fit.
        EXPECT_EQ(replay.rolls, result.rolls);
        EXPECT_EQ(replay.moves, result.moves);
    }
}

TEST(PlimpSimTraceTest, TraceReplaysEveryGame) {
    expectTracesReplay({});
}

TEST(PlimpSimTraceTest, StrongSeatsPlayByTheSameRules) {
    expectTracesReplay({1, 3});
}

TEST(PlimpSimTraceTest, SameSeedSameGames) {
    SimOptions options;
    options.games = 3;
    options.seed = 5;
    std::ostringstream first;
    std::ostringstream second;
    runSimulation(options, &first);
    // The same options object serves for both runs, so the games depend only on the seed and not
    // on anything left from the first run.
    runSimulation(options, &second);
    EXPECT_EQ(first.str(), second.str());
    std::ostringstream summary;
    printSummary(summary, options, runSimulation(options, nullptr));
    EXPECT_NE(summary.str().find("games: 3\n"), std::string::npos);
    // The rate differs from run to run, so only its label is looked for.
    EXPECT_NE(summary.str().find("games per second (processor time): "), std::string::npos);

    options.strongSeats = {2};
    std::ostringstream strongFirst;
    std::ostringstream strongSecond;
    runSimulation(options, &strongFirst);
    runSimulation(options, &strongSecond);
    EXPECT_EQ(strongFirst.str(), strongSecond.str());
    // Same seed, but one seat chooses other moves; equal traces would mean that the strong seat
    // had no effect.
    EXPECT_NE(strongFirst.str(), first.str());
    // Empties the stream, so that the new summary stands at its beginning.
    summary.str({});
    printSummary(summary, options, runSimulation(options, nullptr));
    // Searching backwards from position 0 can find the text only at the very start, so 0 means
    // that the summary begins with it.
    EXPECT_EQ(
        summary.str().rfind("variant 0 (Classic-Variante), 4 players, seed 5, strong seats 2\n", 0),
        0u);
}

// Heads-up Classic on the same seeds, once with the standard player on seat 2 and once with
// the strong one. The standard seat 2 wins about 45 games in 100. The strong one must win at
// least 30 of 200 games more: three standard deviations of the difference between two such
// tallies, so the pass at this seed is no stroke of luck (it wins 45 more).
TEST(PlimpSimStrengthTest, StrongPlayerWinsClearlyMoreOftenThanTheStandardOne) {
    SimOptions options;
    options.players = 2;
    options.games = 200;
    options.seed = 2026;
    const SimResult standard = runSimulation(options, nullptr);
    // Only the player on seat 2 changes; seed and number of games stay the same for both tallies.
    options.strongSeats = {2};
    const SimResult strong = runSimulation(options, nullptr);
    EXPECT_EQ(strong.unfinishedGames, 0);
    // A tally of 200 games at 0.45 has a standard deviation of about 7.0, the difference of two
    // such tallies about 9.9, and three times that is the 30 used here.
    EXPECT_GE(strong.seats[2].wins, standard.seats[2].wins + 30)
        << "standard " << standard.seats[2].wins << ", strong " << strong.seats[2].wins;
}

} // namespace
