// How long the strong computer player takes for one decision, over the decisions of whole games
// in which it plays: seat 1 of four, or seat 2 of two. Reports the median, the 99th percentile
// and the slowest decision in milliseconds of processor time on one core.
#include "game/core/GameContext.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"
#include "game/core/StrongPlayer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

using namespace zorbel;

// Keeps the state at every ordinary move of a strong seat, just before it chooses.
class DecisionRecorder : public zorbel::core::GameObserver {
public:
    explicit DecisionRecorder(const zorbel::core::GameState& state)
        : state_(state) {}
    void onPhaseHandled(zorbel::core::TurnPhase phase) override {
        if (phase == zorbel::core::TurnPhase::AwaitMove &&
            state_.clickMode == zorbel::core::ClickMode::Move && !state_.moveDone &&
            state_.current().strength == zorbel::core::ComputerStrength::Strong)
            decisions.push_back(state_);
    }
    std::vector<zorbel::core::GameState> decisions;

private:
    const zorbel::core::GameState& state_;
};

std::vector<zorbel::core::GameState> recordDecisions(zorbel::core::Variant variant, int players,
                                                     int strongSeat, int games) {
    zorbel::core::GameState state;
    zorbel::core::HeadlessHost host(false);
    zorbel::core::RuleSettings rules;
    rules.animations = false;
    DecisionRecorder recorder(state);
    for (int game = 0; game < games; ++game) {
        zorbel::core::GameRandom random(1000 + game);
        zorbel::core::GameContext ctx{state, host, random, rules, &recorder};
        seatComputers(state, variant, players);
        state.players[strongSeat].strength = zorbel::core::ComputerStrength::Strong;
        startGame(ctx);
        runUntilGameOver(ctx, host, 50'000'000);
    }
    return std::move(recorder.decisions);
}

double processorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void strongDecision(benchmark::State& bench) {
    const auto variant = static_cast<zorbel::core::Variant>(bench.range(0));
    const int players = static_cast<int>(bench.range(1));
    const std::vector<zorbel::core::GameState> decisions =
        recordDecisions(variant, players, players == 2 ? 2 : 1, 40);
    const zorbel::core::RuleSettings rules;
    std::vector<double> times;
    times.reserve(decisions.size());
    for (auto _ : bench) {
        for (const zorbel::core::GameState& decision : decisions) {
            const double start = processorMilliseconds();
            benchmark::DoNotOptimize(strongChoice(decision, rules));
            times.push_back(processorMilliseconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    bench.counters["decisions"] = static_cast<double>(times.size());
    bench.counters["p50_ms"] = at(0.50);
    bench.counters["p99_ms"] = at(0.99);
    bench.counters["max_ms"] = times.back();
}
BENCHMARK(strongDecision)
    ->ArgNames({"variant", "players"})
    ->ArgsProduct({{0, 1, 2, 3}, {4, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
