/*
 * Prepares a game before it runs: picks the phase a saved position continues in, fills seats with
 * computer players and shuffles the seats.
 */
#include "game/core/GameSetup.h"

#include "game/core/Figures.h"
#include "game/core/Text.h"

#include <utility>

namespace zorbel::core {

TurnPhase resumingPhase(const GameState& state) {
    // Place 0 with all figures in the goal means the placing is still owed.
    const bool placingDue = state.current().place == 0 && allInGoal(state, state.currentPlayer);
    return placingDue ? TurnPhase::AfterMove : TurnPhase::OfferRoll;
}

void seatComputers(GameState& state, Variant variant, int players) {
    state.variant = variant;
    state.playerCount = players;
    for (int p = 1; p <= players; ++p) {
        compose(state.players[p].name, "Computer ", p);
        state.players[p].isComputer = true;
        state.players[p].strength = ComputerStrength::Normal;
    }
}

void shuffleSeats(GameState& state, GameRandom& random) {
    const int count = state.playerCount;
    // With a single seat, j could never differ from i and the inner loop would not end.
    if (count < 2)
        return;
    for (int pass = 0; pass < 1000; ++pass) {
        for (int i = 1; i <= count; ++i) {
            int j = i;
            while (j == i)
                j = random.below(count) + 1;
            // Swaps in about half the cases, moving name, strength and picture together.
            if (random.below(2) == 1)
                std::swap(state.players[i], state.players[j]);
        }
    }
}

} // namespace zorbel::core
