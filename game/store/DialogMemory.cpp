/*
 * Keeps the last entries of the new-game and join dialogs in the settings store, and puts the
 * remembered computer strengths into a game. Each read works on one set of values fetched at the
 * start, while writes go key by key. The key strings are repeated in the readers and writers and
 * must stay equal, or a saved entry is no longer found.
 */
#include "game/store/DialogMemory.h"

#include <algorithm>

namespace zorbel::store {

namespace {

constexpr int kVariantCount = 4;

// Seats count from 0 but keys from 1: seat 0 is stored under "spieler1", "spieler1comp" and
// "spieler1stark".
QString seatName(std::size_t seat) {
    return QStringLiteral("spieler%1").arg(seat + 1);
}

QString seatComputerName(std::size_t seat) {
    return seatName(seat) + QStringLiteral("comp");
}

QString seatStrongName(std::size_t seat) {
    return seatName(seat) + QStringLiteral("stark");
}

// A missing or out-of-range number, such as -1 or 4, becomes 0, so the result can be used as an
// index.
int variantIndexOf(const SettingsValues& values) {
    const int index = values.readNumber(QStringLiteral("spielart")).value_or(0);
    return index >= 0 && index < kVariantCount ? index : 0;
}

} // namespace

NewGameMemory readNewGameMemory(const SettingsStore& store) {
    const SettingsValues values = store.values();
    NewGameMemory memory;
    for (std::size_t seat = 0; seat < memory.names.size(); ++seat) {
        memory.names[seat] = values.read(seatName(seat));
        memory.computer[seat] = isYes(values.read(seatComputerName(seat)));
        memory.strong[seat] = isYes(values.read(seatStrongName(seat)));
    }
    memory.variantIndex = variantIndexOf(values);
    memory.shuffle = isYes(values.read(QStringLiteral("spielermisch")));
    return memory;
}

int readVariantIndex(const SettingsStore& store) {
    return variantIndexOf(store.values());
}

void writeNewGameMemory(const SettingsStore& store, const NewGameMemory& memory) {
    for (std::size_t seat = 0; seat < memory.names.size(); ++seat) {
        store.write(seatName(seat), memory.names[seat]);
        store.writeFlag(seatComputerName(seat), memory.computer[seat]);
        store.writeFlag(seatStrongName(seat), memory.strong[seat]);
    }
    store.writeNumber(QStringLiteral("spielart"), memory.variantIndex);
    store.writeFlag(QStringLiteral("spielermisch"), memory.shuffle);
}

// Players may sit in another order than they were entered, so the name is tried first. If the
// second name entered belongs to player 1, that player gets the flag of seat 1, not seat 0.
void applyRememberedStrength(const NewGameMemory& memory, core::GameState& game) {
    for (int k = 1; k <= game.playerCount && k <= core::kMaxPlayers; ++k) {
        core::PlayerSlot& player = game.players[k];
        const QString name = QString::fromStdString(player.name);
        const auto named =
            std::find_if(memory.names.begin(), memory.names.end(), [&](const QString& entered) {
                // An empty name must not match, or it would pick the first seat left blank. With
                // equal names the first seat wins.
                return !name.isEmpty() && entered.trimmed() == name;
            });
        // No match falls back to the player's own place; players count from 1, seats from 0.
        const auto seat = named != memory.names.end()
                              ? static_cast<std::size_t>(named - memory.names.begin())
                              : static_cast<std::size_t>(k - 1);
        player.strength = player.isComputer && memory.strong[seat] ? core::ComputerStrength::Strong
                                                                   : core::ComputerStrength::Normal;
    }
}

JoinMemory readJoinMemory(const SettingsStore& store) {
    const SettingsValues values = store.values();
    return {values.read(QStringLiteral("letzteipclient")),
            values.read(QStringLiteral("letzternameclient"))};
}

void writeJoinMemory(const SettingsStore& store, const JoinMemory& memory) {
    // The address is stored even when empty, while an empty name leaves the earlier one in place.
    store.write(QStringLiteral("letzteipclient"), memory.leaderAddress);
    if (!memory.playerName.isEmpty())
        store.write(QStringLiteral("letzternameclient"), memory.playerName);
}

} // namespace zorbel::store
