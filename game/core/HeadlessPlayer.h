#pragma once

#include "game/core/GameEvent.h"

#include <cstdint>

namespace zorbel::core {

class GameSession;

// Shows a session's events on a virtual clock, for the simulator and the tests: every event is
// over at once, and the clock moves on by what it would take on screen (a pause its length, the
// rolling die a face every 40 ms) and by 10 ms per action tick.
class HeadlessPlayer : public EventPlayer {
public:
    static constexpr int kTickMilliseconds = 10;

    bool play(const GameEvent& event) override;
    std::int64_t now() const { return now_; }
    void advance(std::int64_t milliseconds) { now_ += milliseconds; }

private:
    std::int64_t now_ = 0;
};

// One action tick of the session on the player's clock.
void tick(GameSession& session, HeadlessPlayer& player);
// Runs action ticks until the game is over or maxTicks ticks have run. Returns the ticks run.
long runUntilGameOver(GameSession& session, HeadlessPlayer& player, long maxTicks);

} // namespace zorbel::core
