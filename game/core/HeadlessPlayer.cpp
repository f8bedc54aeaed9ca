/*
 * Turns pauses and die rolls into additions to a millisecond counter and lets other events pass in
 * zero time, so a plain loop of ticks can play a game without waiting.
 */
#include "game/core/HeadlessPlayer.h"

#include "game/core/GameSession.h"

namespace zorbel::core {

bool HeadlessPlayer::play(const GameEvent& event) {
    if (const auto* pause = std::get_if<event::Pause>(&event))
        now_ += pause->milliseconds;
    else if (std::holds_alternative<event::DieRolling>(event))
        now_ += event::kDieFaces * event::kDieFaceMilliseconds;
    return true;
}

void tick(GameSession& session, HeadlessPlayer& player) {
    player.advance(HeadlessPlayer::kTickMilliseconds);
    session.tick();
}

long runUntilGameOver(GameSession& session, HeadlessPlayer& player, long maxTicks) {
    long ticks = 0;
    // With maxTicks at zero or below, no tick runs.
    while (session.state().running && ticks < maxTicks) {
        tick(session, player);
        ++ticks;
    }
    return ticks;
}

} // namespace zorbel::core
