/*
 * Keeps a small table of player names and picture paths in memory and mirrors it in a binary file.
 * Loading sets the path that later saves write to, so it has to come before the first remember.
 * Each remember rewrites the whole file from the table, and texts pass through the same cutting
 * and encoding helpers on their way into the fixed-size fields.
 */
#include "game/store/PlayerPictureIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace zorbel::store {

namespace {

constexpr char kFileName[] = "bildcache.txt";
// 33: the path's length byte follows the name's length byte and 32 characters. With 255 path bytes
// after it, the entry ends at 289.
constexpr int kPathFieldOffset = 1 + PlayerPictureIndex::kNameLength;

// Names are Windows-1252 like every text of the game's files; paths are file-system bytes.
QByteArray nameBytes(const QString& name) {
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder(name);
    // The substitute byte 0x1A becomes a readable '?'. The code page has one byte per character,
    // so the cut to 32 cannot split one.
    return bytes.replace('\x1a', '?').left(PlayerPictureIndex::kNameLength);
}

QString nameFromBytes(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder(bytes);
}

// Cut at a character boundary so that a long path stays valid text.
QByteArray pathBytes(QString path) {
    QByteArray bytes = QFile::encodeName(path);
    while (bytes.size() > PlayerPictureIndex::kPathLength) {
        path.chop(1);
        bytes = QFile::encodeName(path);
    }
    return bytes;
}

// The text must already fit its field, as nameBytes and pathBytes ensure. As many bytes are
// replaced as are put in, so the entry keeps its 289 bytes and the rest of the field stays zero.
void putField(QByteArray& entry, int offset, const QByteArray& text) {
    entry[offset] = static_cast<char>(text.size());
    entry.replace(offset + 1, text.size(), text);
}

// nullopt when the length byte claims more than the field holds.
std::optional<QByteArrayView> field(const QByteArray& entry, int offset, int capacity) {
    // Unsigned, or a path of more than 127 bytes would get a negative length.
    const int length = static_cast<quint8>(entry[offset]);
    if (length > capacity)
        return std::nullopt;
    // A view into the entry, valid only as long as the entry is.
    return QByteArrayView(entry).sliced(offset + 1, length);
}

// Gives false, so that a caller can set the reason and return in one statement.
bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString PlayerPictureIndex::standardPath() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(programFolder).isWritable())
        return QDir(programFolder).filePath(kFileName);
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/zorbel");
    return QDir(userFolder).filePath(kFileName);
}

bool PlayerPictureIndex::load(const QString& path, QString* error) {
    // Set before anything can fail, since save needs it even when the file is missing or damaged.
    path_ = path;
    entries_.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());

    const QByteArray countBytes = file.read(4);
    if (countBytes.size() != 4)
        return fail(error, QStringLiteral("Die Bilderliste ist unvollständig."));
    // A negative count is read as 0, which gives an empty list.
    const qint32 count =
        std::clamp(qFromLittleEndian<qint32>(countBytes.constData()), 0, kMaxEntries);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = file.read(kEntrySize);
        if (entry.size() != kEntrySize)
            return fail(error, QStringLiteral("Die Bilderliste ist unvollständig."));
        const auto name = field(entry, 0, kNameLength);
        const auto picture = field(entry, kPathFieldOffset, kPathLength);
        if (!name || !picture)
            return fail(error, QStringLiteral("Die Bilderliste ist beschädigt."));
        entries_.push_back({nameFromBytes(*name), QFile::decodeName(picture->toByteArray())});
    }
    return true;
}

QString PlayerPictureIndex::lookup(const QString& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name)
            return entry.path;
    }
    return {};
}

bool PlayerPictureIndex::remember(const QString& name, const QString& path, QString* error) {
    // Encoded, cut and decoded again, so that the path in memory is the one a later load would
    // give.
    const QString storedPath = QFile::decodeName(pathBytes(path));
    bool known = false;
    for (Entry& entry : entries_) {
        if (entry.name == name) {
            // No early exit: a loaded file may hold the same name more than once.
            entry.path = storedPath;
            known = true;
        }
    }
    // With 100 entries an unknown name is left out, and the result still tells only whether the
    // file was written.
    if (!known && entries_.size() < std::size_t{kMaxEntries})
        entries_.push_back({nameFromBytes(nameBytes(name)), storedPath});
    return save(error);
}

bool PlayerPictureIndex::save(QString* error) const {
    QByteArray content(4, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(entries_.size()), content.data());
    for (const Entry& entry : entries_) {
        QByteArray bytes(kEntrySize, '\0');
        putField(bytes, 0, nameBytes(entry.name));
        putField(bytes, kPathFieldOffset, pathBytes(entry.path));
        content += bytes;
    }
    // The per-user folder from standardPath may not exist yet.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return fail(error, file.errorString());
    return true;
}

} // namespace zorbel::store
