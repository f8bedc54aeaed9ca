/*
 * Holds a copy's player count and own seat to their ranges at all times, and its turn and figures
 * only while a game runs.
 */
#include "tests/fuzz/NetGameFuzz.h"

#include "game/core/StateCheck.h"
#include "tests/fuzz/FuzzTargets.h"

namespace zorbel::fuzz {

void checkNetCopy(const testing::Copy& copy) {
    const core::GameState& state = copy.state;
    FUZZ_CHECK(state.playerCount >= 0 && state.playerCount <= core::kMaxPlayers);
    FUZZ_CHECK(copy.net.localSeat() >= 0 && copy.net.localSeat() <= core::kMaxPlayers);
    // Without a running game, 0 players is allowed.
    if (!state.running)
        return;
    FUZZ_CHECK(state.playerCount >= 1);
    FUZZ_CHECK(state.currentPlayer >= 1 && state.currentPlayer <= state.playerCount);
    FUZZ_CHECK(checkFigurePositions(state).empty());
}

} // namespace zorbel::fuzz
