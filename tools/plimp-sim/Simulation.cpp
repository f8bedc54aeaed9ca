/*
 * Plays a batch of computer-only games with nothing displayed and sums up the results per seat.
 * Each game gets its own random source, session and player, while one Tally and one SimResult span
 * the whole batch. Rolls, moves and captures are counted from the event stream during play;
 * places, points and times captured are read from the game state once play has stopped. The print
 * functions then divide the sums by the number of games, so averages need at least one game.
 */
#include "tools/plimp-sim/Simulation.h"

#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "tools/plimp-sim/TraceWriter.h"

#include <ctime>
#include <iomanip>
#include <optional>

namespace plimpsim {
namespace {

// A game of four computers takes some ten thousand ticks; this bound only stops a game that
// cannot end.
constexpr long kMaxTicksPerGame = 50'000'000;

// Counts what the summary needs.
class Tally : public zorbel::core::EventObserver {
public:
    explicit Tally(SimResult& result)
        : result_(result) {}

    // The count relies on Captured events arriving before the Moved event of the same move. A
    // capture is held until Moved names the player: Captured, then Moved by player 2, adds one to
    // seat 2 and resets the counter. Other event types are ignored.
    void onEvent(const zorbel::core::GameEvent& event) override {
        using namespace zorbel::core::event;
        if (std::holds_alternative<Rolled>(event)) {
            ++result_.rolls;
        } else if (std::holds_alternative<Captured>(event)) {
            ++capturesThisMove_;
        } else if (const auto* move = std::get_if<Moved>(&event)) {
            ++result_.moves;
            result_.seats[move->player].capturesMade += capturesThisMove_;
            capturesThisMove_ = 0;
        }
    }

private:
    SimResult& result_;
    // Captures seen since the last Moved event, not yet credited to a seat.
    long capturesThisMove_ = 0;
};

// Seats count from 1, matching the indices of state.players. A seat beyond the player count is
// skipped, so seat 4 has no effect in a game of three. The player count must already be set in the
// state.
void playStrongOn(zorbel::core::GameState& state, const std::vector<int>& seats) {
    for (const int seat : seats) {
        if (seat <= state.playerCount)
            state.players[seat].strength = zorbel::core::ComputerStrength::Strong;
    }
}

} // namespace

SimResult runSimulation(const SimOptions& options, std::ostream* trace,
                        const zorbel::core::GameState* position) {
    SimResult result;
    zorbel::core::RuleSettings rules;
    rules.pusten = options.pusten;
    rules.threeRolls = options.threeRolls;
    rules.strict = options.strictRules;
    rules.animations = false; // nothing is shown, so steps need no hop frames
    Tally tally(result);

    const std::clock_t started = std::clock();
    for (long game = 0; game < options.games; ++game) {
        // Consecutive seeds make the games differ yet keep each one repeatable: with seed 100, the
        // third game uses 102 and can be replayed alone as a single game with that seed.
        const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(game);
        zorbel::core::GameRandom random(seed);
        zorbel::core::GameSession session(random);
        zorbel::core::HeadlessPlayer player;
        // A reference into the session, so the assignments below change the state that is played
        // and that the trace writer reads.
        zorbel::core::GameState& state = session.state();
        session.setRules(rules);
        session.events().setPlayer(&player);
        session.events().addObserver(tally);
        std::optional<TraceWriter> writer;
        if (trace) {
            writer.emplace(*trace, state);
            session.events().addObserver(*writer);
        }
        // The saved position is copied afresh for each game and never changed itself. Human seats
        // become computer seats, since nobody is there to move for them. No "game" line is traced
        // on this path.
        if (position) {
            state = *position;
            for (int p = 1; p <= state.playerCount; ++p)
                state.players[p].isComputer = true;
            playStrongOn(state, options.strongSeats);
            session.resume();
        } else {
            zorbel::core::seatComputers(state, static_cast<zorbel::core::Variant>(options.variant),
                                        options.players);
            playStrongOn(state, options.strongSeats);
            if (writer) {
                writer->beginGame(options.variant, options.players, seed, options.pusten,
                                  options.threeRolls, options.strictRules);
            }
            session.start();
        }
        // Comes after start or resume, when the state holds the player whose turn opens the trace.
        if (writer)
            writer->firstTurn(state.currentPlayer);
        zorbel::core::runUntilGameOver(session, player, kMaxTicksPerGame);
        if (writer)
            writer->endGame();

        ++result.games;
        // Still running here means the tick limit ended the play. Such a game is stopped but still
        // counted in games, and its seats enter the sums below as they stand.
        if (state.running) {
            ++result.unfinishedGames;
            session.stop();
        }
        for (int p = 1; p <= state.playerCount; ++p) {
            SeatResult& seat = result.seats[p];
            // Only first place counts as a win.
            seat.wins += state.players[p].place == 1 ? 1 : 0;
            seat.placeSum += state.players[p].place;
            seat.pointsSum += state.players[p].points;
            seat.timesCaptured += state.timesCaptured[p];
        }
    }
    // Processor time, so that the figure tells the speed on one core also on a busy machine.
    result.seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    return result;
}

// The game count is converted to double so that the integer sums divide with fractions: 7 rolls in
// 2 games print as 3.50.
void printSummary(std::ostream& out, const SimOptions& options, const SimResult& result) {
    const double games = static_cast<double>(result.games);
    out << std::fixed << std::setprecision(2);
    out << "variant " << options.variant << " ("
        << zorbel::core::variantName(static_cast<zorbel::core::Variant>(options.variant)) << "), "
        << options.players << " players, seed " << options.seed;
    for (std::size_t i = 0; i < options.strongSeats.size(); ++i)
        out << (i == 0 ? ", strong seats " : ",") << options.strongSeats[i];
    out << "\n";
    out << "games: " << result.games;
    if (result.unfinishedGames > 0)
        out << " (" << result.unfinishedGames << " did not finish)";
    out << "\n";
    out << "average rolls per game: " << result.rolls / games << "\n";
    out << "average moves per game: " << result.moves / games << "\n";
    long captures = 0;
    for (int p = 1; p <= options.players; ++p) {
        const SeatResult& seat = result.seats[p];
        captures += seat.capturesMade;
        out << "seat " << p << ": wins " << seat.wins << ", average place " << seat.placeSum / games
            << ", average points " << seat.pointsSum / games << ", captures made "
            << seat.capturesMade << ", times captured " << seat.timesCaptured << "\n";
    }
    out << "captures: " << captures << "\n";
    // A very short batch can measure zero processor time; it prints 0.00 instead of dividing by
    // zero.
    out << "games per second (processor time): "
        << (result.seconds > 0 ? games / result.seconds : 0.0) << "\n";
}

// Variant, names and player count come from the position rather than the options. 25 wins in 200
// games print as a win share of 12.50 %.
void printPositionSummary(std::ostream& out, const SimOptions& options,
                          const zorbel::core::GameState& position, const SimResult& result) {
    const double games = static_cast<double>(result.games);
    out << std::fixed << std::setprecision(2);
    out << "position of " << options.loadFile << ": variant " << static_cast<int>(position.variant)
        << " (" << zorbel::core::variantName(position.variant) << "), " << position.playerCount
        << " players, " << position.current().name << " to move\n";
    out << "games: " << result.games;
    if (result.unfinishedGames > 0)
        out << " (" << result.unfinishedGames << " did not finish)";
    out << ", seed " << options.seed << "\n";
    for (int p = 1; p <= position.playerCount; ++p) {
        const SeatResult& seat = result.seats[p];
        out << "seat " << p << " (" << position.players[p].name << "): win share "
            << 100.0 * static_cast<double>(seat.wins) / games << " %, average place "
            << static_cast<double>(seat.placeSum) / games;
        // Looks at the position before play: a place above zero there was already settled, so the
        // share and average of that seat say nothing about the simulated play.
        if (position.players[p].place > 0)
            out << " (finished already)";
        out << "\n";
    }
}

} // namespace plimpsim
