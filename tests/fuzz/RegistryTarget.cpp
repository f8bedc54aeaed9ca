/*
 * Takes the input as the current user's registry file, reads the game's settings from it, writes
 * one more value through the settings store and checks that nothing else changed. The comparison
 * is made on two levels: the raw values of the settings key, and the structs that the game's own
 * read functions fill. The seed function goes the other way: it writes known settings through the
 * store and returns the resulting file. Both use the same path, so they must not run at the same
 * time on one registry file.
 */
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"
#include "platform/Registry.h"
#include "game/store/DialogMemory.h"
#include "game/store/SettingsSteps.h"

#include <QFile>
#include <map>

namespace zorbel::fuzz {
namespace {

using platform::RootKey;

const QString kWrittenName = QStringLiteral("FuzzWert");

struct StoredSettings {
    store::GameSettings settings;
    store::MainWindowSettings window;
    store::NewGameMemory newGame;
    store::JoinMemory join;

    // The defaulted comparison covers all members, so one added here is checked without further
    // code.
    friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

StoredSettings readAll(const store::SettingsStore& store) {
    StoredSettings stored;
    store::readSettingsAtCreation(store, stored.settings, stored.window);
    store::readSettingsAtFirstShow(store, stored.settings, stored.window);
    stored.newGame = store::readNewGameMemory(store);
    stored.join = store::readJoinMemory(store);
    return stored;
}

void writeAll(const store::SettingsStore& store, const StoredSettings& stored) {
    store::writeSettingsAtOk(store, stored.settings);
    store::writeSettingsAtClose(store, stored.settings, stored.window);
    store::writeNewGameMemory(store, stored.newGame);
    store::writeJoinMemory(store, stored.join);
}

// Every value of the settings key, by its name in upper case.
std::map<QString, QString> settingsValues() {
    const platform::RegistryHive hive = platform::RegistryHive::load(RootKey::CurrentUser);
    const QString key = store::SettingsStore::keyPath();
    std::map<QString, QString> values;
    // A name for which the hive gives no value stays in the map with an empty text, so its loss
    // would still show. If two names differ only in case, emplace keeps the first.
    for (const QString& name : hive.valueNames(key))
        values.emplace(name.toUpper(), hive.value(key, name).value_or(QString()));
    return values;
}

} // namespace

// Reads the game's settings from the file. Writing one value rewrites the file and keeps every
// other value, so the game reads the same settings again.
int fuzzRegistry(const std::uint8_t* data, std::size_t size) {
    writeFileBytes(platform::registryFilePath(RootKey::CurrentUser), {data, size});
    const store::SettingsStore store;
    const StoredSettings stored = readAll(store);

    // Taken before the write, since this map is the expectation for the state after it.
    std::map<QString, QString> values = settingsValues();
    // Carriage return, quotes and a final backslash test the escaping in the file.
    const QString written = QStringLiteral("eins\r\"zwei\"\\");
    FUZZ_CHECK(store.write(kWrittenName, written));
    // Assignment rather than emplace: the input may already hold this name, and then its old text
    // has to give way.
    values[kWrittenName.toUpper()] = written;
    FUZZ_CHECK(settingsValues() == values);
    FUZZ_CHECK(readAll(store) == stored);
    return 0;
}

std::vector<QByteArray> registrySeeds() {
    const QString path = platform::registryFilePath(RootKey::CurrentUser);
    QFile::remove(path);
    const store::SettingsStore store;
    StoredSettings stored;
    stored.newGame.names = {QStringLiteral("Anna"), QStringLiteral("Bärbel"), QString(),
                            QStringLiteral("Robo #1")};
    stored.newGame.computer = {false, false, false, true};
    stored.newGame.variantIndex = 2;
    stored.join = {QStringLiteral("127.0.0.1"), QStringLiteral("Carla")};
    writeAll(store, stored);
    // A value under a foreign key, so the seed also holds something the settings store does not
    // own.
    platform::writeRegistryString(RootKey::CurrentUser, QStringLiteral("Software\\Andere\\Firma"),
                                  QStringLiteral("Pfad"), QStringLiteral("C:\\Programme\\\"x\"\t"));
    std::vector<QByteArray> seeds = {readFileBytes(path)};
    QFile::remove(path);
    return seeds;
}

} // namespace zorbel::fuzz
