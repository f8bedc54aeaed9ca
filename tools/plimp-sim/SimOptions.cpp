/*
 * Turns the command line of the simulator into a SimOptions, or into an error text for the first
 * thing that is wrong. parseOptions handles one option per pass of its loop, with parseNumber and
 * parseSeats checking the values. Rules that involve several options are checked after the loop,
 * so the order of the options doesn't matter to them.
 */
#include "tools/plimp-sim/SimOptions.h"

#include <charconv>
#include <limits>

namespace plimpsim {
namespace {

// The whole text must be a number from low to high; "", "4x", "+4" and " 4" are refused, and value
// is then left alone. Number is deduced from low, high and value together, so all three need the
// same type, hence the 1L and std::uint64_t{0} in the calls below.
template <typename Number>
bool parseNumber(const std::string& text, Number low, Number high, Number& value) {
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, parsed);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || parsed < low ||
        parsed > high)
        return false;
    value = parsed;
    return true;
}

// Comma-separated seat numbers 1..4.
bool parseSeats(const std::string& text, std::vector<int>& seats) {
    // For "2,4" the first pass takes "2" and moves begin to 2. The second finds no comma, so the
    // length is cut at the end of the text and "4" is the last seat. An empty part, as in "2,",
    // fails in parseNumber.
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = text.find(',', begin);
        int seat = 0;
        if (!parseNumber(text.substr(begin, comma - begin), 1, 4, seat))
            return false;
        // Appends, so a repeated --strong adds seats to the earlier ones; a seat named twice does
        // no harm, as it only gets the same strength again.
        seats.push_back(seat);
        if (comma == std::string::npos)
            return true;
        begin = comma + 1;
    }
}

} // namespace

// Ranges and defaults are spelled out here by hand and have to be kept in step with parseOptions
// and SimOptions.
std::string usageText() {
    return "usage: plimp-sim [--variant 0..3] [--players 1..4] [--games N] [--seed S]\n"
           "                 [--no-pusten] [--no-dreimal] [--no-streng] [--strong SEATS]\n"
           "                 [--trace FILE]\n"
           "       plimp-sim --load FILE [--games N] [--seed S] [--no-pusten] [--no-dreimal]\n"
           "                 [--no-streng] [--strong SEATS]\n"
           "Plays computer-only games through the game's turn engine and prints a summary.\n"
           "  --variant   0 Classic, 1 Ostrak 5, 2 Ostrak 4, 3 Dreier-Quickie (default 0)\n"
           "  --players   seats in play (default 4)\n"
           "  --games     games to play (default 1)\n"
           "  --seed      seed of the first game; game i uses S + i (default: the clock)\n"
           "  --no-pusten, --no-dreimal, --no-streng   switch a house rule off\n"
           "  --strong    seats played by the strong computer player, e.g. 1 or 2,4\n"
           "  --trace     write every game event as one JSON object per line\n"
           "  --load      play a saved game (.grs) on from its position, the computer on every\n"
           "              seat, and print each seat's win share and average place\n";
}

std::optional<SimOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
    SimOptions options;
    // Remembered until after the loop, because --load may come before or after the options it
    // excludes.
    bool newGameOption = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Accepts "--games=100" as well as "--games 100". Only the first equals sign splits, so
        // "--trace=a=b" names the file "a=b".
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // Moves i on when the value is an argument of its own, so it may be called only once per
        // option.
        const auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        // These options only switch a rule off; a value, as in "--no-pusten=1", is an error.
        const auto flag = [&](bool& target) {
            target = false;
            return !inlineValue.has_value();
        };

        std::string text;
        // In the conditions below, && stops at the first failure. The single = behind --seed is a
        // deliberate assignment: seedGiven becomes true only once the number has been accepted.
        bool ok = true;
        if (name == "--variant")
            ok = value(text) && parseNumber(text, 0, 3, options.variant);
        else if (name == "--players")
            ok = value(text) && parseNumber(text, 1, 4, options.players);
        else if (name == "--games")
            ok = value(text) &&
                 parseNumber(text, 1L, std::numeric_limits<long>::max(), options.games);
        else if (name == "--seed")
            ok = value(text) &&
                 parseNumber(text, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(),
                             options.seed) &&
                 (options.seedGiven = true);
        else if (name == "--strong")
            ok = value(text) && parseSeats(text, options.strongSeats);
        else if (name == "--trace")
            ok = value(options.traceFile) && !options.traceFile.empty();
        else if (name == "--load")
            ok = value(options.loadFile) && !options.loadFile.empty();
        else if (name == "--no-pusten")
            ok = flag(options.pusten);
        else if (name == "--no-dreimal")
            ok = flag(options.threeRolls);
        else if (name == "--no-streng")
            ok = flag(options.strictRules);
        else if (name == "--help" || name == "-h")
            options.help = true;
        else {
            // Quotes the argument as typed, since name may have lost its value by now.
            error = "unknown option: " + args[i];
            return std::nullopt;
        }
        if (!ok) {
            error = "bad or missing value for " + name;
            return std::nullopt;
        }
        newGameOption =
            newGameOption || name == "--variant" || name == "--players" || name == "--trace";
    }
    // A saved game brings its own variant and seats, and a trace starts at the opening.
    if (!options.loadFile.empty() && newGameOption) {
        error = "--load takes variant and seats from the saved game and writes no trace";
        return std::nullopt;
    }
    // Checked at the end because --players may follow --strong: "--strong 4 --players 3" is
    // refused in either order. With --load, players is still the default 4, so seats that the
    // saved game lacks pass here and are skipped by playStrongOn.
    for (const int seat : options.strongSeats) {
        if (seat > options.players) {
            error = "strong seat " + std::to_string(seat) + " is not in play";
            return std::nullopt;
        }
    }
    // Help is only noted in the options, so a mistake elsewhere on the line still wins over it.
    return options;
}

} // namespace plimpsim
