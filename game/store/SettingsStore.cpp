/*
 * Reads and writes per-user settings as text under one fixed registry key. values() loads the
 * user's hive once and answers later lookups from that snapshot, while the single-value reads each
 * load a fresh one. Numbers and flags become text before they are written, and the free functions
 * at the end turn text back into values.
 */
#include "game/store/SettingsStore.h"

#include "platform/Registry.h"

namespace zorbel::store {

QString SettingsStore::keyPath() {
    return QStringLiteral("Software\\Ostrak-Software\\Wimbo98\\Daten");
}

SettingsValues::SettingsValues(platform::RegistryHive hive)
    : hive_(std::move(hive)) {}

QString SettingsValues::read(const QString& name) const {
    return hive_.value(SettingsStore::keyPath(), name).value_or(QString());
}

std::optional<int> SettingsValues::readNumber(const QString& name) const {
    return parseNumber(read(name));
}

SettingsValues SettingsStore::values() const {
    return SettingsValues(platform::RegistryHive::load(platform::RootKey::CurrentUser));
}

QString SettingsStore::read(const QString& name) const {
    return values().read(name);
}

bool SettingsStore::write(const QString& name, const QString& text) const {
    return platform::writeRegistryString(platform::RootKey::CurrentUser, keyPath(), name, text);
}

std::optional<int> SettingsStore::readNumber(const QString& name) const {
    return values().readNumber(name);
}

bool SettingsStore::writeNumber(const QString& name, qint64 number) const {
    return write(name, QString::number(number));
}

bool SettingsStore::writeFlag(const QString& name, bool flag) const {
    return write(name, yesNoText(flag));
}

QString yesNoText(bool flag) {
    return flag ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

bool isExactYes(const QString& text) {
    return text == QLatin1String("Ja");
}

bool isNotExactNo(const QString& text) {
    return text != QLatin1String("Nein");
}

bool isYes(const QString& text) {
    // Fixes the length first, so both indexes below are in range and the empty text is simply
    // false.
    if (text.size() != 2)
        return false;
    const auto upper = [](QChar c) {
        // Only a to z are shifted, by 32: u'j' (106) becomes u'J' (74).
        return c >= u'a' && c <= u'z' ? QChar(c.unicode() - (u'a' - u'A')) : c;
    };
    return upper(text[0]) == u'J' && upper(text[1]) == u'A';
}

std::optional<int> parseNumber(const QString& text) {
    bool ok = false;
    // toInt clears ok for empty text, for "12a" and for values outside int, so absent and
    // malformed values both end as nullopt.
    const int number = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace zorbel::store
