#pragma once

#include "platform/RegistryHive.h"

#include <QString>
#include <optional>

namespace zorbel::store {

// The settings as the store held them at one moment: one read of the file serves every value
// of a settings step.
class SettingsValues {
public:
    // An absent value (or an unreadable store) reads as the empty text.
    QString read(const QString& name) const;
    // Present and a decimal integer ("770", "-1500"), else nullopt.
    std::optional<int> readNumber(const QString& name) const;

private:
    friend class SettingsStore;
    explicit SettingsValues(platform::RegistryHive hive);

    platform::RegistryHive hive_;
};

// The game's per-user settings: string values under one key of the emulated registry
// (HKEY_CURRENT_USER). Value names compare without regard to letter case. Every call opens the
// store anew; nothing is cached between calls, so an install script's presets are seen at once.
class SettingsStore {
public:
    static QString keyPath();

    SettingsValues values() const;
    // A single value; values() is the way to read several.
    QString read(const QString& name) const;
    // False when the store could not be written; callers carry on without the value.
    bool write(const QString& name, const QString& text) const;

    // Present and a decimal integer ("770", "-1500"), else nullopt.
    std::optional<int> readNumber(const QString& name) const;
    bool writeNumber(const QString& name, qint64 number) const;
    bool writeFlag(const QString& name, bool flag) const;
};

// "Ja" or "Nein".
QString yesNoText(bool flag);

// The three ways a stored flag is read back, each value by its own:
// true only for exactly "Ja".
bool isExactYes(const QString& text);
// false only for exactly "Nein"; anything else, the empty text included, is true.
bool isNotExactNo(const QString& text);
// true when the text upper-cased (ASCII letters only) is "JA".
bool isYes(const QString& text);

// Decimal integer text, as the store writes numbers and colours; nullopt for anything else.
std::optional<int> parseNumber(const QString& text);

} // namespace zorbel::store
