/*
 * Parses a registry file into a chain of raw lines plus an index of keys and values, and edits
 * both together. Loading splits the bytes at line breaks and passes each line to readLine, which
 * files it under the key opened last. Lookups go through the case-folded indexes, while changes
 * also insert, rewrite or mark lines, so that toBytes can walk the chain and give untouched lines
 * back. Changes stay in memory until save() is called. Lines, keys and values refer to each other
 * by index, so entries of lines_ and keys_ must not be erased or reordered.
 */
#include "platform/RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringView>
#include <algorithm>

namespace platform {
namespace {

// Only the outer backslashes go: "\Software\Microsoft\" becomes "Software\Microsoft", while
// doubled ones inside the path stay. Letter case is kept here, and callers fold it for the index.
QString normalizedKeyPath(const QString& keyPath) {
    QString path = keyPath;
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

// The inverse of readQuoted. Line breaks must be escaped because fromBytes splits at every '\n'
// before it looks at quotes. The path C:\Temp is written as "C:\\Temp".
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out + u'"';
}

QByteArray valueLine(const QString& name, const QString& data) {
    return (quoted(name) + u'=' + quoted(data)).toUtf8();
}

// Reads one quoted string starting at pos; pos ends behind the closing quote.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return text;
        }
        if (c == u'\\' && pos + 1 < line.size()) {
            QChar e = line[++pos];
            text += e == u'n'   ? QChar(u'\n')
                    : e == u'r' ? QChar(u'\r')
                    : e == u't' ? QChar(u'\t')
                                : e;
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

// The first line of a hive's file.
QByteArray headerLine(RootKey root) {
    return (QStringLiteral("; Zorbel registry: ") + rootKeyName(root)).toUtf8();
}

} // namespace

// The name is part of both the file path and the header line, so a changed spelling would miss
// existing files and make holdsNothing take their old header for a line worth keeping.
QString rootKeyName(RootKey root) {
    return root == RootKey::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                         : QStringLiteral("HKEY_CURRENT_USER");
}

QString registryFilePath(RootKey root) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/zorbel/registry/") + rootKeyName(root) +
           QStringLiteral(".reg");
}

RegistryHive RegistryHive::load(RootKey root) {
    QFile file(registryFilePath(root));
    RegistryHive hive = file.open(QIODevice::ReadOnly) ? fromBytes(file.readAll()) : RegistryHive();
    hive.root_ = root;
    if (hive.lastLine_ == 0)
        hive.insertLine(0, headerLine(root));
    return hive;
}

RegistryHive RegistryHive::fromBytes(const QByteArray& bytes) {
    RegistryHive hive;
    // The key whose section is being read, carried from line to line. Lines above the first
    // "[path]" belong to no key.
    std::optional<std::size_t> key;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        // A last line without a break still counts, and toBytes gives it one. A break at the very
        // end adds no empty line.
        if (end < 0)
            end = bytes.size();
        hive.readLine(bytes.sliced(start, end - start), key);
        start = end + 1;
    }
    return hive;
}

// A line is a key's header, a value of the key above it, or something to keep as it is.
void RegistryHive::readLine(const QByteArray& text, std::optional<std::size_t>& key) {
    // The raw text goes into the chain before any parsing, with a '\r' at its end if it has one.
    // Whatever is not understood below is therefore still written back.
    const std::size_t at = insertLine(lastLine_, text);
    const QString line = QString::fromUtf8(text).trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
        const QString path = line.mid(1, line.size() - 2);
        // A path that appears in a second header reopens the existing key, so the values of both
        // sections merge and new ones go to the later section.
        key = keyIndex(path);
        if (key)
            keys_[*key].headers.push_back(at);
        else
            key = indexKey(normalizedKeyPath(path), at);
        keys_[*key].lastLine = at;
        return;
    }
    if (!key || line.isEmpty())
        return;
    // Blank lines have returned already, so a new value lands above the blank line that separates
    // this key from the next. Comments do move the mark, and new values follow them.
    keys_[*key].lastLine = at;
    qsizetype pos = 0;
    const auto name = readQuoted(line, pos);
    if (!name || pos >= line.size() || line[pos] != u'=')
        return;
    ++pos;
    const auto data = readQuoted(line, pos);
    // Text behind the closing quote disqualifies the line as a value; it stays in the file but
    // cannot be looked up.
    if (data && pos == line.size())
        noteValue(*key, *name, *data, at);
}

std::size_t RegistryHive::insertLine(std::size_t after, QByteArray text) {
    const std::size_t at = lines_.size();
    lines_.push_back({std::move(text), lines_[after].next});
    lines_[after].next = at;
    if (after == lastLine_)
        lastLine_ = at;
    return at;
}

// A new key goes to the end of the file, after a blank line.
std::size_t RegistryHive::addKey(const QString& keyPath) {
    const QString path = normalizedKeyPath(keyPath);
    // An empty hive or one that already ends in a blank line needs no separator.
    if (lastLine_ != 0 && !lines_[lastLine_].text.trimmed().isEmpty())
        insertLine(lastLine_, {});
    return indexKey(path, insertLine(lastLine_, (u'[' + path + u']').toUtf8()));
}

std::size_t RegistryHive::indexKey(const QString& path, std::size_t header) {
    // The path must be normalized and not indexed yet, because insert would redirect an existing
    // entry to the new key. The size before push_back is the new key's index.
    keyIndex_.insert(path.toCaseFolded(), keys_.size());
    keys_.push_back({path, header, {header}, {}, {}});
    return keys_.size() - 1;
}

void RegistryHive::noteValue(std::size_t key, const QString& name, const QString& data,
                             std::size_t line) {
    Key& k = keys_[key];
    const QString id = name.toCaseFolded();
    const auto found = k.valueIndex.constFind(id);
    if (found == k.valueIndex.cend()) {
        k.valueIndex.insert(id, k.values.size());
        k.values.push_back({name, data, {line}});
        return;
    }
    // A repeated name keeps its first spelling and takes the latest data: "Dir"="A" followed by
    // "dir"="B" gives Dir with B, set by two lines.
    Value& value = k.values[*found];
    value.data = data;
    value.lines.push_back(line);
}

QByteArray RegistryHive::toBytes() const {
    QByteArray bytes;
    for (std::size_t at = lines_[0].next; at != kNoLine; at = lines_[at].next) {
        if (!lines_[at].removed)
            bytes += lines_[at].text + '\n';
    }
    return bytes;
}

bool RegistryHive::save() const {
    const QString path = registryFilePath(root_);
    // An empty hive is no file, just as a missing file reads as an empty hive.
    if (holdsNothing())
        return !QFileInfo::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the old one on commit, which also reports
    // a failed write. The old content survives a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toBytes());
    return file.commit();
}

bool RegistryHive::holdsNothing() const {
    if (!keyIndex_.isEmpty())
        return false;
    const QByteArray header = headerLine(root_);
    // Blank lines, removed lines and this root's own header do not count as content.
    for (std::size_t at = lines_[0].next; at != kNoLine; at = lines_[at].next) {
        const QByteArray text = lines_[at].text.trimmed();
        if (!lines_[at].removed && !text.isEmpty() && text != header)
            return false;
    }
    return true;
}

std::optional<std::size_t> RegistryHive::keyIndex(const QString& keyPath) const {
    const auto found = keyIndex_.constFind(normalizedKeyPath(keyPath).toCaseFolded());
    if (found == keyIndex_.cend())
        return std::nullopt;
    return *found;
}

// The pointer leads into the key's vector of values, so it holds only until the hive changes.
const RegistryHive::Value* RegistryHive::findValue(const QString& keyPath,
                                                   const QString& name) const {
    const std::optional<std::size_t> key = keyIndex(keyPath);
    if (!key)
        return nullptr;
    const Key& k = keys_[*key];
    const auto found = k.valueIndex.constFind(name.toCaseFolded());
    return found == k.valueIndex.cend() ? nullptr : &k.values[*found];
}

bool RegistryHive::hasKey(const QString& keyPath) const {
    return keyIndex(keyPath).has_value();
}

std::optional<QString> RegistryHive::value(const QString& keyPath, const QString& name) const {
    if (const Value* value = findValue(keyPath, name))
        return value->data;
    return std::nullopt;
}

QStringList RegistryHive::valueNames(const QString& keyPath) const {
    QStringList names;
    if (const std::optional<std::size_t> key = keyIndex(keyPath)) {
        for (const Value& value : keys_[*key].values)
            names << value.name;
    }
    return names;
}

bool RegistryHive::setValue(const QString& keyPath, const QString& name, const QString& data) {
    // A path is written between brackets without escapes, unlike names and data, so a break in it
    // would split the header line.
    if (keyPath.contains(u'\n') || keyPath.contains(u'\r'))
        return false;
    const std::optional<std::size_t> existing = keyIndex(keyPath);
    // addKey may reallocate keys_, so the reference below must be taken after it.
    const std::size_t key = existing ? *existing : addKey(keyPath);
    Key& k = keys_[key];
    const auto found = k.valueIndex.constFind(name.toCaseFolded());
    if (found == k.valueIndex.cend()) {
        // The anchor may be a line marked as removed. Such lines stay linked in the chain, so
        // inserting after them still works.
        k.lastLine = insertLine(k.lastLine, valueLine(name, data));
        noteValue(key, name, data, k.lastLine);
        return true;
    }
    Value& value = k.values[*found];
    // Equal data leaves the line untouched, including any hand-written form of its escapes.
    if (value.data == data)
        return true;
    value.data = data;
    // With several lines for one value, the last decides on the next read, so that is the one to
    // rewrite.
    QByteArray& text = lines_[value.lines.back()].text;
    const bool windowsLineEnd = text.endsWith('\r');
    text = valueLine(value.name, data);
    if (windowsLineEnd)
        text += '\r';
    return true;
}

bool RegistryHive::removeValue(const QString& keyPath, const QString& name) {
    const std::optional<std::size_t> key = keyIndex(keyPath);
    if (!key)
        return false;
    Key& k = keys_[*key];
    const auto found = k.valueIndex.constFind(name.toCaseFolded());
    if (found == k.valueIndex.cend())
        return false;
    // Every line that sets the value must go; otherwise an earlier duplicate would bring back its
    // old data on the next load.
    for (std::size_t line : k.values[*found].lines)
        lines_[line].removed = true;
    k.values.erase(k.values.begin() + std::ptrdiff_t(*found));
    // Erasing moved the later values down by one, so their indexed positions are rebuilt.
    k.valueIndex.clear();
    for (std::size_t i = 0; i < k.values.size(); ++i)
        k.valueIndex.insert(k.values[i].name.toCaseFolded(), i);
    return true;
}

// The key's entry stays in keys_, unreachable, so the indices of the others stay valid.
bool RegistryHive::removeKey(const QString& keyPath) {
    const std::optional<std::size_t> key = keyIndex(keyPath);
    if (!key)
        return false;
    Key& k = keys_[*key];
    // Comments and unreadable lines of the section are not marked and stay in the file.
    for (std::size_t line : k.headers)
        lines_[line].removed = true;
    for (const Value& value : k.values) {
        for (std::size_t line : value.lines)
            lines_[line].removed = true;
    }
    k.values.clear();
    k.valueIndex.clear();
    keyIndex_.remove(k.path.toCaseFolded());
    removeBlankLinesBefore(k.headers);
    return true;
}

// The blank line that set a key apart from the lines above it goes with the key, so that adding
// a key and removing it again leaves the file as it was.
void RegistryHive::removeBlankLinesBefore(const std::vector<std::size_t>& headers) {
    // The last line in file order that is neither removed nor one of these headers; 0 means none
    // yet. The key's own lines must be marked as removed before this walk. At most one blank line
    // goes per header.
    std::size_t previous = 0;
    for (std::size_t at = lines_[0].next; at != kNoLine; at = lines_[at].next) {
        if (std::find(headers.begin(), headers.end(), at) != headers.end()) {
            if (previous != 0 && lines_[previous].text.trimmed().isEmpty())
                lines_[previous].removed = true;
        } else if (!lines_[at].removed) {
            previous = at;
        }
    }
}

} // namespace platform
