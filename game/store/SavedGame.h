#pragma once

#include "game/core/GameState.h"
#include "game/store/StoreMessage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zorbel::store {

inline constexpr std::size_t kSavedGameSize = 1186;
using SavedGameImage = std::array<std::uint8_t, kSavedGameSize>;

// The plain (unscrambled) image of the part of a game that is needed to go on with it.
SavedGameImage makeSavedGameImage(const core::GameState& game);

// Checks a plain image and puts its game into `game`: a German reason when the image holds
// values out of range or figures that break the board's rules; `game` is then untouched.
std::optional<QString> applySavedGameImage(const SavedGameImage& image, core::GameState& game);

struct SavedGameResult {
    bool ok = false;
    StoreMessage message; // to show in either case
};

// "Spiel speichern unter..." while no game runs.
std::optional<StoreMessage> refuseSavingWithoutGame(const core::GameState& game);

SavedGameResult writeSavedGame(const QString& path, const core::GameState& game);

// Reads, unscrambles and checks the file; only a sound file replaces the running game, with every
// seat on this computer. The game stays idle until the caller sets resumingPhase.
// On success the message lists the players and who is to move.
SavedGameResult readSavedGame(const QString& path, core::GameState& game);

StoreMessage loadedGameMessage(const core::GameState& game);

} // namespace zorbel::store
