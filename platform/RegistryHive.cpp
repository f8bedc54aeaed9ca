#include "platform/RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringView>

namespace platform {
namespace {

QString normalizedKeyPath(const QString& keyPath) {
    QString path = keyPath;
    while (path.startsWith(u'\\'))
        path.remove(0, 1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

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

} // namespace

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
    RegistryHive hive;
    QFile file(registryFilePath(root));
    if (file.open(QIODevice::ReadOnly))
        hive = fromText(QString::fromUtf8(file.readAll()));
    hive.m_root = root;
    return hive;
}

// Lines that are neither a key nor a well-formed value are skipped, so a damaged file loses only
// those lines.
RegistryHive RegistryHive::fromText(const QString& text) {
    RegistryHive hive;
    std::optional<QString> currentKey;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            currentKey = hive.findOrAddKey(line.mid(1, line.size() - 2)).path;
            continue;
        }
        if (!currentKey)
            continue;
        qsizetype pos = 0;
        auto name = readQuoted(line, pos);
        if (!name || pos >= line.size() || line[pos] != u'=')
            continue;
        ++pos;
        auto data = readQuoted(line, pos);
        if (data && pos == line.size())
            hive.setValue(*currentKey, *name, *data);
    }
    return hive;
}

QString RegistryHive::toText() const {
    QString text = QStringLiteral("; Zorbel registry: ") + rootKeyName(m_root) + u'\n';
    for (const Key& key : m_keys) {
        text += u'\n' + (u'[' + key.path + u']') + u'\n';
        for (const Value& value : key.values)
            text += quoted(value.name) + u'=' + quoted(value.data) + u'\n';
    }
    return text;
}

bool RegistryHive::save() const {
    const QString path = registryFilePath(m_root);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toText().toUtf8());
    return file.commit();
}

qsizetype RegistryHive::keyIndex(const QString& keyPath) const {
    const QString path = normalizedKeyPath(keyPath);
    for (qsizetype i = 0; i < qsizetype(m_keys.size()); ++i) {
        if (sameName(m_keys[i].path, path))
            return i;
    }
    return -1;
}

const RegistryHive::Key* RegistryHive::findKey(const QString& keyPath) const {
    const qsizetype index = keyIndex(keyPath);
    return index < 0 ? nullptr : &m_keys[index];
}

RegistryHive::Key& RegistryHive::findOrAddKey(const QString& keyPath) {
    const qsizetype index = keyIndex(keyPath);
    if (index >= 0)
        return m_keys[index];
    m_keys.push_back({normalizedKeyPath(keyPath), {}});
    return m_keys.back();
}

bool RegistryHive::hasKey(const QString& keyPath) const {
    return findKey(keyPath) != nullptr;
}

std::optional<QString> RegistryHive::value(const QString& keyPath, const QString& name) const {
    if (const Key* key = findKey(keyPath)) {
        for (const Value& value : key->values) {
            if (sameName(value.name, name))
                return value.data;
        }
    }
    return std::nullopt;
}

QStringList RegistryHive::valueNames(const QString& keyPath) const {
    QStringList names;
    if (const Key* key = findKey(keyPath)) {
        for (const Value& value : key->values)
            names << value.name;
    }
    return names;
}

void RegistryHive::setValue(const QString& keyPath, const QString& name, const QString& data) {
    Key& key = findOrAddKey(keyPath);
    for (Value& value : key.values) {
        if (sameName(value.name, name)) {
            value.data = data;
            return;
        }
    }
    key.values.push_back({name, data});
}

bool RegistryHive::removeValue(const QString& keyPath, const QString& name) {
    const qsizetype index = keyIndex(keyPath);
    if (index < 0)
        return false;
    return std::erase_if(m_keys[index].values,
                         [&](const Value& v) { return sameName(v.name, name); }) > 0;
}

bool RegistryHive::removeKey(const QString& keyPath) {
    const qsizetype index = keyIndex(keyPath);
    if (index < 0)
        return false;
    m_keys.erase(m_keys.begin() + index);
    return true;
}

} // namespace platform
