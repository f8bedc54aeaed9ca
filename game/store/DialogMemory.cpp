#include "store/DialogMemory.h"

namespace store {

namespace {

constexpr int kVariantCount = 4;

QString seatName(std::size_t seat) {
    return QStringLiteral("spieler%1").arg(seat + 1);
}

QString seatComputerName(std::size_t seat) {
    return seatName(seat) + QStringLiteral("comp");
}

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
    }
    store.writeNumber(QStringLiteral("spielart"), memory.variantIndex);
    store.writeFlag(QStringLiteral("spielermisch"), memory.shuffle);
}

JoinMemory readJoinMemory(const SettingsStore& store) {
    const SettingsValues values = store.values();
    return {values.read(QStringLiteral("letzteipclient")),
            values.read(QStringLiteral("letzternameclient"))};
}

void writeJoinMemory(const SettingsStore& store, const JoinMemory& memory) {
    store.write(QStringLiteral("letzteipclient"), memory.leaderAddress);
    if (!memory.playerName.isEmpty())
        store.write(QStringLiteral("letzternameclient"), memory.playerName);
}

} // namespace store
