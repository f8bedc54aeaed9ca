#include "tests/fuzz/NetGameFuzz.h"

#include "tests/fuzz/FuzzTargets.h"
#include "game/core/StateCheck.h"

namespace zorbel::fuzz {

void checkNetCopy(const testing::Copy& copy) {
    const GameState& state = copy.state;
    FUZZ_CHECK(state.playerCount >= 0 && state.playerCount <= kMaxPlayers);
    FUZZ_CHECK(state.localSeat >= 0 && state.localSeat <= kMaxPlayers);
    if (!state.running)
        return;
    FUZZ_CHECK(state.playerCount >= 1);
    FUZZ_CHECK(state.currentPlayer >= 1 && state.currentPlayer <= state.playerCount);
    FUZZ_CHECK(checkFigurePositions(state).empty());
}

} // namespace zorbel::fuzz
