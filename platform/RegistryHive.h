#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

// One root key of the emulated registry, held in memory: keys with string values. Key paths and
// value names compare without regard to letter case, as on Windows; the first spelling written is
// the one kept. Key paths may be given with or without leading and trailing backslashes.
class RegistryHive {
public:
    // Reads the hive's file; a missing or unreadable file gives an empty hive.
    static RegistryHive load(RootKey root);
    static RegistryHive fromText(const QString& text);

    bool save() const;
    QString toText() const;

    bool hasKey(const QString& keyPath) const;
    std::optional<QString> value(const QString& keyPath, const QString& name) const;
    QStringList valueNames(const QString& keyPath) const;

    void setValue(const QString& keyPath, const QString& name, const QString& value);
    bool removeValue(const QString& keyPath, const QString& name);
    // The key with its values; the keys below it stay.
    bool removeKey(const QString& keyPath);

private:
    struct Value {
        QString name;
        QString data;
    };
    struct Key {
        QString path;
        std::vector<Value> values;
    };

    qsizetype keyIndex(const QString& keyPath) const;
    const Key* findKey(const QString& keyPath) const;
    Key& findOrAddKey(const QString& keyPath);

    RootKey m_root = RootKey::CurrentUser;
    std::vector<Key> m_keys;
};

QString rootKeyName(RootKey root);
// The file that backs a root key: $XDG_CONFIG_HOME/zorbel/registry/<root name>.reg
QString registryFilePath(RootKey root);

} // namespace platform
