#pragma once

#include "SimOptions.h"
#include "core/GameState.h"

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
    std::array<SeatResult, zorbel::kMaxPlayers + 1> seats{};
    double seconds = 0;
};

// Plays the games computer against computer through the game's own turn engine; writes the
// trace to `trace` when given.
SimResult RunSimulation(const SimOptions& options, std::ostream* trace);

void PrintSummary(std::ostream& out, const SimOptions& options, const SimResult& result);

} // namespace plimpsim
