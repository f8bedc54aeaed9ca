// Computer-only Classic games with four players through the whole engine path: turn engine,
// dice click with its animation, board clicks and steps on the headless host. Argument 1 runs
// with the "Animationen" switch on (every step drawn in 20 or 60 hop frames), 0 with it off,
// as the simulator runs.
#include "game/core/GameContext.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessHost.h"

#include <benchmark/benchmark.h>

namespace {

void classicFourComputerGames(benchmark::State& bench) {
    using namespace zorbel;
    zorbel::core::GameState state;
    zorbel::core::HeadlessHost host(false);
    zorbel::core::RuleSettings rules;
    rules.animations = bench.range(0) != 0;
    std::uint64_t seed = 1;
    for (auto _ : bench) {
        zorbel::core::GameRandom random(seed++);
        zorbel::core::GameContext ctx{state, host, random, rules};
        seatComputers(state, zorbel::core::Variant::Classic, 4);
        startGame(ctx);
        runUntilGameOver(ctx, host, 50'000'000);
        if (state.running)
            bench.SkipWithError("a game did not end");
    }
    bench.SetItemsProcessed(bench.iterations()); // items per second = games per second
}
BENCHMARK(classicFourComputerGames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
