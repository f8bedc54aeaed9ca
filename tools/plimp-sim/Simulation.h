#pragma once

#include "game/core/GameState.h"
#include "tools/plimp-sim/SimOptions.h"

#include <array>
#include <ostream>

namespace plimpsim {

struct SeatResult {
    long wins = 0;
    long placeSum = 0;
    long pointsSum = 0;
    long capturesMade = 0;
    long timesCaptured = 0;
};

struct SimResult {
    long games = 0;
    long unfinishedGames = 0;
    long rolls = 0;
    long moves = 0;
    std::array<SeatResult, zorbel::core::kMaxPlayers + 1> seats{};
    double seconds = 0;
};

// Plays the games computer against computer through the game's own turn engine, each from the
// opening or, with `position`, on from that position with the computer on every seat; writes the
// trace to `trace` when given.
SimResult runSimulation(const SimOptions& options, std::ostream* trace,
                        const zorbel::core::GameState* position = nullptr);

void printSummary(std::ostream& out, const SimOptions& options, const SimResult& result);
// For games played on from a saved position: each seat's win share and average place.
void printPositionSummary(std::ostream& out, const SimOptions& options,
                          const zorbel::core::GameState& position, const SimResult& result);

} // namespace plimpsim
