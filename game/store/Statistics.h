#pragma once

#include "game/core/GameState.h"
#include "game/store/StoreMessage.h"

#include <QStringList>
#include <array>
#include <optional>

namespace zorbel::store {

// The player's name with every character that may not stand in a file name replaced by "_",
// followed by ".stat"; the file always lies directly in its folder.
QString statisticsFileName(const QString& playerName);

// Appends one finished game (place 1 to 4, times the player's figures were thrown out) to the
// player's file in dataFolder through a temporary file. Gives the error to show on failure.
std::optional<StoreMessage> recordStatistics(const QString& playerName, int place,
                                             int timesCaptured);

// The same for a finishing seat of the game: its name, place and thrown-out count.
std::optional<StoreMessage> recordStatistics(const core::GameState& game, int seat);

struct StatisticsTotals {
    int games = 0;
    int points = 0;              // 5 − place per game
    std::array<int, 4> places{}; // how often places 1 to 4 were reached
    int thrownOut = 0;

    friend bool operator==(const StatisticsTotals&, const StatisticsTotals&) = default;
};

// All zero when the player has no statistics file.
StatisticsTotals readStatisticsTotals(const QString& playerName);

// The names that have a statistics file, sorted.
QStringList listStatisticsNames();

bool deleteStatistics(const QString& playerName);

} // namespace zorbel::store
