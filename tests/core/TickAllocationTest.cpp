// Replaces the global allocation functions to count allocations while the engine runs.
#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
// Ready before other static objects allocate, since its initialiser is a constant; atomic because
// allocations from any thread land here.
std::atomic<long> allocations{0};
}

// The default operator new[] calls this one, so array allocations count too.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace zorbel;

// Allocations while the ticks of a whole game run, after a first game let the reused texts and
// the frames of the game's steps grow.
void expectNoAllocationInTicks(std::initializer_list<int> strongSeats) {
    zorbel::core::GameRandom random(5);
    zorbel::core::GameSession session(random);
    zorbel::core::HeadlessPlayer clock;
    session.events().setPlayer(&clock);
    zorbel::core::GameState& state = session.state();
    seatComputers(state, zorbel::core::Variant::Classic, 4);
    for (int p = 1; p <= 4; ++p) // longer than any short-string buffer
        state.players[p].name = "Rechenknecht Nummer " + std::to_string(p);
    for (const int seat : strongSeats)
        state.players[seat].strength = zorbel::core::ComputerStrength::Strong;
    session.start();
    runUntilGameOver(session, clock, 10'000'000);
    ASSERT_FALSE(state.running);

    session.start();
    const long before = allocations.load();
    long ticks = 0;
    while (state.running && ticks < 10'000'000) {
        tick(session, clock);
        ++ticks;
    }
    EXPECT_FALSE(state.running);
    EXPECT_GT(ticks, 1000);
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST(TickAllocationTest, TicksOfAWholeGameDoNotAllocate) {
    expectNoAllocationInTicks({});
}

TEST(TickAllocationTest, StrongPlayersThinkWithoutAllocating) {
    expectNoAllocationInTicks({1, 3});
}
