// How long the strong computer player takes for one decision, over the decisions of whole games
// in which it plays: seat 1 of four, or seat 2 of two. Reports the median, the 99th percentile
// and the slowest decision in milliseconds of processor time on one core.
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/StrongPlayer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

using namespace zorbel;

// Keeps the state at every ordinary move of a strong seat, just before it chooses.
class DecisionRecorder : public zorbel::core::EventObserver {
public:
    // Holds a reference, not a copy, so the observed state must outlive the recorder.
    explicit DecisionRecorder(const zorbel::core::GameState& state)
        : state_(state) {}
    // The state is copied whole because the game goes on changing the referenced one. Requests in
    // other click modes are passed over, as are those of seats that are not strong.
    void onEvent(const zorbel::core::GameEvent& event) override {
        const auto* wanted = std::get_if<zorbel::core::event::FigureWanted>(&event);
        if (wanted && wanted->mode == zorbel::core::ClickMode::Move &&
            state_.current().strength == zorbel::core::ComputerStrength::Strong)
            decisions.push_back(state_);
    }
    std::vector<zorbel::core::GameState> decisions;

private:
    const zorbel::core::GameState& state_;
};

std::vector<zorbel::core::GameState> recordDecisions(zorbel::core::Variant variant, int players,
                                                     int strongSeat, int games) {
    zorbel::core::RuleSettings rules;
    rules.animations = false;
    std::vector<zorbel::core::GameState> decisions;
    for (int game = 0; game < games; ++game) {
        // Seeds run from 1000 upwards, one per game, so repeated runs collect decisions from the
        // same games. Session, clock and recorder are new for each game.
        zorbel::core::GameRandom random(1000 + game);
        zorbel::core::GameSession session(random);
        zorbel::core::HeadlessPlayer clock;
        DecisionRecorder recorder(session.state());
        session.setRules(rules);
        session.events().setPlayer(&clock);
        session.events().addObserver(recorder);
        seatComputers(session.state(), variant, players);
        // Set after seating and before the start, so that the seat plays strong from its first
        // turn.
        session.state().players[strongSeat].strength = zorbel::core::ComputerStrength::Strong;
        session.start();
        runUntilGameOver(session, clock, 50'000'000);
        std::move(recorder.decisions.begin(), recorder.decisions.end(),
                  std::back_inserter(decisions));
    }
    return decisions;
}

// Processor time of the calling thread, so waiting while other threads run does not count. Two
// seconds and 500,000,000 nanoseconds give 2500. Use it for differences between two readings.
double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void strongDecision(benchmark::State& bench) {
    const auto variant = static_cast<zorbel::core::Variant>(bench.range(0));
    const int players = static_cast<int>(bench.range(1));
    // The games are played before the timed loop, so recording them does not enter the
    // measurements.
    const std::vector<zorbel::core::GameState> decisions =
        recordDecisions(variant, players, players == 2 ? 2 : 1, 40);
    const zorbel::core::RuleSettings rules;
    std::vector<double> times;
    times.reserve(decisions.size());
    for (auto _ : bench) {
        for (const zorbel::core::GameState& decision : decisions) {
            const double start = processorMilliseconds();
            // Keeps the compiler from dropping the call because its result is unused.
            benchmark::DoNotOptimize(strongChoice(decision, rules));
            times.push_back(processorMilliseconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    // Reads from the sorted times, so the sort has to come first. With 1000 times, a share of 0.50
    // reads index 500 and 0.99 reads index 990; the minimum keeps a share of 1 inside the vector.
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    bench.counters["decisions"] = static_cast<double>(times.size());
    bench.counters["p50_ms"] = at(0.50);
    bench.counters["p99_ms"] = at(0.99);
    bench.counters["max_ms"] = times.back();
}
// Runs the four variants with four and with two players, eight combinations. One iteration covers
// the whole list of decisions, so each recorded decision is timed once and the percentiles spread
// over decisions, not over repeats.
BENCHMARK(strongDecision)
    ->ArgNames({"variant", "players"})
    ->ArgsProduct({{0, 1, 2, 3}, {4, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
