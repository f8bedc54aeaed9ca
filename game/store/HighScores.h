#pragma once

#include "game/store/HighScoreList.h"
#include "game/store/StoreMessage.h"

#include <optional>

namespace zorbel::store {

// "KRAX Bestenliste.dat" in dataFolder.
QString highScoreFilePath();

// Empties the list, then reads the file when there is one. A damaged or altered file leaves the
// list empty and gives the "Netter Versuch..." message; a missing file gives none.
std::optional<StoreMessage> restoreHighScores(HighScoreList& list);

// Writes the scrambled image; false (and nothing written) when dataFolder cannot be created or
// the file cannot be written.
bool saveHighScores(const HighScoreList& list);

// A finishing player with the points of its seat, dated today; the list is saved at once.
bool enterHighScore(HighScoreList& list, const QString& name, std::int32_t points);

} // namespace zorbel::store
