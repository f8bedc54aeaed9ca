#pragma once

#include <QString>
#include <optional>

namespace zorbel::store {

// The user's documents folder (XDG documents directory); empty when none is known.
QString documentsFolder();

// The folder "Zorbel" in the documents folder, where saved games, the high score list and the
// player statistics live. It may not exist yet.
QString dataFolder();

// Creates dataFolder when it is missing; nullopt when that fails.
std::optional<QString> ensureDataFolder();

// dataFolder, created when missing, or the documents folder itself when it cannot be created.
QString dataFolderOrDocuments();

} // namespace zorbel::store
