// Computer-only Classic games with four players through the whole engine path: the session's
// turn engine, rolls, board clicks and steps on a virtual clock. Argument 1 runs with the
// "Animationen" switch on (every step a hop of 20 or 60 frames), 0 with it off, as the
// simulator runs.
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"

#include <benchmark/benchmark.h>

namespace {

void classicFourComputerGames(benchmark::State& bench) {
    using namespace zorbel;
    zorbel::core::RuleSettings rules;
    rules.animations = bench.range(0) != 0;
    std::uint64_t seed = 1;
    for (auto _ : bench) {
        zorbel::core::GameRandom random(seed++);
        zorbel::core::GameSession session(random);
        zorbel::core::HeadlessPlayer clock;
        session.events().setPlayer(&clock);
        session.setRules(rules);
        seatComputers(session.state(), zorbel::core::Variant::Classic, 4);
        session.start();
        runUntilGameOver(session, clock, 50'000'000);
        if (session.state().running)
            bench.SkipWithError("a game did not end");
    }
    bench.SetItemsProcessed(bench.iterations()); // items per second = games per second
}
BENCHMARK(classicFourComputerGames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
