#pragma once

#include "game/core/GameState.h"
#include "game/store/SettingsStore.h"

#include <array>

namespace zorbel::store {

// What the user last entered in the new-game dialog.
struct NewGameMemory {
    std::array<QString, 4> names;
    std::array<bool, 4> computer{};
    std::array<bool, 4> strong{}; // the computer plays "stark" rather than "normal"
    int variantIndex = 0;         // 0 to 3, the position in the variant list
    bool shuffle = false;

    friend bool operator==(const NewGameMemory&, const NewGameMemory&) = default;
};

// Read at each opening of the new-game dialog (the variant at each activation).
NewGameMemory readNewGameMemory(const SettingsStore& store);
int readVariantIndex(const SettingsStore& store);
// "Starten!": all four names are written, also the empty ones.
void writeNewGameMemory(const SettingsStore& store, const NewGameMemory& memory);

// A saved game keeps no strength: a loaded game's computer seats play "stark" where the dialog
// remembers it for the seat the player sat at, found by the name and else by the seat number.
void applyRememberedStrength(const NewGameMemory& memory, core::GameState& game);

// What the user last entered in the dialog for joining a network game.
struct JoinMemory {
    QString leaderAddress;
    QString playerName;

    friend bool operator==(const JoinMemory&, const JoinMemory&) = default;
};

JoinMemory readJoinMemory(const SettingsStore& store);
// "Anfrage senden": the address always, the name only when it is not empty.
void writeJoinMemory(const SettingsStore& store, const JoinMemory& memory);

} // namespace zorbel::store
