#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

// One root key of the emulated registry: the lines of its file, with the keys and their string
// values indexed for lookup. Key paths and value names compare without regard to letter case, as
// on Windows; the first spelling written is the one kept. Key paths may be given with or without
// leading and trailing backslashes. A change rewrites only the lines it concerns: lines the
// reader does not understand (comments, hand edits, damage) and bytes that are not UTF-8 go back
// to the file exactly as they were read.
class RegistryHive {
public:
    // Reads the hive's file; a missing or unreadable file gives an empty hive.
    static RegistryHive load(RootKey root);
    static RegistryHive fromBytes(const QByteArray& bytes);

    // Writes the file; a hive left without keys and without lines of its own (comments, hand
    // edits) removes it instead.
    bool save() const;
    QByteArray toBytes() const;

    bool hasKey(const QString& keyPath) const;
    std::optional<QString> value(const QString& keyPath, const QString& name) const;
    QStringList valueNames(const QString& keyPath) const;

    // False for a key path with a line break, which no line of the file could hold.
    bool setValue(const QString& keyPath, const QString& name, const QString& value);
    bool removeValue(const QString& keyPath, const QString& name);
    // The key with its values; the keys below it stay.
    bool removeKey(const QString& keyPath);

private:
    static constexpr std::size_t kNoLine = std::size_t(-1);

    // The file's lines form a chain through `next`, so that a line inserted in the middle leaves
    // the numbers of all others as they are. Line 0 is the chain's head and holds no text.
    struct Line {
        QByteArray text; // without the line break
        std::size_t next = kNoLine;
        bool removed = false;
    };
    struct Value {
        QString name;
        QString data;
        std::vector<std::size_t> lines; // every line that sets it; the last one counts
    };
    struct Key {
        QString path;
        std::size_t lastLine;                   // new values of the key go after this line
        std::vector<std::size_t> headers;       // every "[path]" line of the key
        std::vector<Value> values;              // in the order of their first line
        QHash<QString, std::size_t> valueIndex; // case-folded name -> index into values
    };

    void readLine(const QByteArray& text, std::optional<std::size_t>& key);
    bool holdsNothing() const;
    std::size_t insertLine(std::size_t after, QByteArray text);
    std::size_t addKey(const QString& keyPath);
    std::size_t indexKey(const QString& path, std::size_t header);
    void removeBlankLinesBefore(const std::vector<std::size_t>& headers);
    void noteValue(std::size_t key, const QString& name, const QString& data, std::size_t line);
    std::optional<std::size_t> keyIndex(const QString& keyPath) const;
    const Value* findValue(const QString& keyPath, const QString& name) const;

    RootKey root_ = RootKey::CurrentUser;
    std::vector<Line> lines_{Line{}};
    std::size_t lastLine_ = 0;
    std::vector<Key> keys_;
    QHash<QString, std::size_t> keyIndex_; // case-folded path -> index into keys_
};

QString rootKeyName(RootKey root);
// The file that backs a root key: $XDG_CONFIG_HOME/zorbel/registry/<root name>.reg
QString registryFilePath(RootKey root);

} // namespace platform
