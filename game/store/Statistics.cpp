/*
 * Keeps one binary file per player: an 82-byte header with a 16-bit record count, then one 24-byte
 * record per finished game. Recording reads the old file, appends a record, updates the count and
 * writes everything to a temporary file that is renamed over the old one, so a failed write leaves
 * the earlier statistics in place. Reading adds the records up into totals. Both directions rely
 * on the same offsets, and file names come from statisticsFileName.
 */
#include "game/store/Statistics.h"

#include "game/store/DataFolder.h"
#include "game/store/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <filesystem>
#include <limits>

namespace zorbel::store {

namespace {

constexpr qint64 kHeaderSize = 82;
constexpr qint64 kRecordSize = 24;
// The count and tag offsets are positions in the header, the captured and filler offsets positions
// in a record. The 16-bit numbers are little-endian: a count of 258 is stored as the bytes 2, 1.
constexpr qsizetype kCountOffset = 78;
constexpr qsizetype kTagOffset = 71;
constexpr qsizetype kCapturedOffset = 2;
constexpr qsizetype kFillerOffset = 12;
constexpr int kMaxRecords = 0xFFFF;
const QString kExtension = QStringLiteral(".stat");

QByteArray newHeader() {
    QByteArray header(kHeaderSize, '\0');
    const QByteArray banner = toWindows1252(
        QStringLiteral("Dies ist eine Statistik-Datei für das Spiel KRAX von Ostrak-Software"));
    // The banner is 68 bytes long in Windows-1252, where "ü" takes one byte, so it ends before the
    // tag at 71. Replacing equal lengths keeps the header at 82 bytes.
    header.replace(0, banner.size(), banner);
    header.replace(kTagOffset, 6, "kowi10");
    return header;
}

quint16 recordCount(const QByteArray& header) {
    return qFromLittleEndian<quint16>(header.constData() + kCountOffset);
}

QByteArray newRecord(int place, int timesCaptured) {
    // Bytes not set below stay zero: 1, 4 to 11, 22 and 23.
    QByteArray record(kRecordSize, '\0');
    record[0] = static_cast<char>(place);
    qToLittleEndian<quint16>(static_cast<quint16>(timesCaptured), record.data() + kCapturedOffset);
    record.replace(kFillerOffset, 10, "__________");
    return record;
}

QString statisticsFolder() {
    const QString data = dataFolder();
    return QDir(data).exists() ? data : documentsFolder();
}

StoreMessage fileError(const QString& path, const QString& reason) {
    return errorMessage(
        QStringLiteral("Die Statistikdatei \"%1\" konnte nicht geschrieben werden.\r%2")
            .arg(QFileInfo(path).fileName(), reason));
}

// The old header and records; a file shorter than its count gives only the whole records found.
struct OldStatistics {
    QByteArray header = newHeader();
    QByteArray records;
};

// Gives nullopt only when an existing file cannot be opened. A missing file, or one shorter than a
// header, counts as a new one without records.
std::optional<OldStatistics> readOldStatistics(const QString& path, QString& error) {
    OldStatistics old;
    QFile file(path);
    if (!file.exists())
        return old;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() == kHeaderSize) {
        old.header = header;
        old.records = file.read(recordCount(header) * kRecordSize);
        // If the count says 3 but only 60 bytes follow, 60 / 24 * 24 = 48 keeps two records, so
        // the next one appended starts on a record boundary.
        old.records.truncate(old.records.size() / kRecordSize * kRecordSize);
    }
    return old;
}

} // namespace

// "A/B" becomes "A_B.stat". Replacing again changes nothing, so "A_B" as listed by
// listStatisticsNames leads back to the same file.
QString statisticsFileName(const QString& playerName) {
    QString stem = playerName;
    for (QChar& c : stem) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return stem + kExtension;
}

std::optional<StoreMessage> recordStatistics(const QString& playerName, int place,
                                             int timesCaptured) {
    const QDir folder(dataFolderOrDocuments());
    const QString path = folder.filePath(statisticsFileName(playerName));
    // "Anna.stat" is first written as "Anna.temp" in the same folder, so the rename stays within
    // one directory.
    const QString tempPath = path.chopped(kExtension.size()) + QStringLiteral(".temp");

    QString readError;
    std::optional<OldStatistics> old = readOldStatistics(path, readError);
    if (!old)
        return fileError(path, readError);
    // The count is 16 bits wide: a full file drops its oldest game for the new one.
    if (old->records.size() / kRecordSize >= kMaxRecords)
        old->records.remove(0, old->records.size() - (kMaxRecords - 1) * kRecordSize);
    // Counts the records really read, not the number in the old header. A full file of 65535 was
    // cut to 65534 above, so the sum still fits 16 bits.
    const auto count = static_cast<quint16>(old->records.size() / kRecordSize + 1);
    qToLittleEndian<quint16>(count, old->header.data() + kCountOffset);

    QFile temp(tempPath);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fileError(path, temp.errorString());
    const QByteArray content = old->header + old->records + newRecord(place, timesCaptured);
    const bool written = temp.write(content) == content.size() && temp.flush();
    temp.close();
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do. When it is
    // skipped, error stays clear, so the test below needs both conditions.
    if (written)
        std::filesystem::rename(QFile::encodeName(tempPath).toStdString(),
                                QFile::encodeName(path).toStdString(), error);
    if (!written || error) {
        const QString reason =
            written ? QString::fromStdString(error.message()) : temp.errorString();
        QFile::remove(tempPath);
        return fileError(path, reason);
    }
    return std::nullopt;
}

std::optional<StoreMessage> recordStatistics(const core::GameState& game, int seat) {
    // at() throws for a seat outside the array; a negative seat turns into a huge index and throws
    // too.
    const core::PlayerSlot& player = game.players.at(static_cast<std::size_t>(seat));
    return recordStatistics(QString::fromStdString(player.name), player.place,
                            game.timesCaptured.at(static_cast<std::size_t>(seat)));
}

StatisticsTotals readStatisticsTotals(const QString& playerName) {
    StatisticsTotals totals;
    QFile file(QDir(statisticsFolder()).filePath(statisticsFileName(playerName)));
    if (!file.open(QIODevice::ReadOnly))
        return totals;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() != kHeaderSize)
        return totals;
    // 65535 games of up to 65535 thrown-out figures each: more than an int holds.
    qint64 thrownOut = 0;
    // The header's count is only an upper limit: the loop ends early at the first incomplete
    // record.
    for (int i = 0; i < recordCount(header); ++i) {
        const QByteArray record = file.read(kRecordSize);
        if (record.size() != kRecordSize)
            break;
        // char may be signed; through quint8 a byte of 200 reads as 200, not as -56.
        const int place = static_cast<quint8>(record[0]);
        ++totals.games;
        thrownOut += qFromLittleEndian<quint16>(record.constData() + kCapturedOffset);
        // A place the program never writes counts as a game but earns nothing.
        if (place >= 1 && place <= 4) {
            // Place 1 earns 4 points, place 4 earns 1.
            totals.points += 5 - place;
            ++totals.places[place - 1];
        }
    }
    // The largest sum, 65535 * 65535 = 4294836225, is above the int limit of 2147483647, so the
    // total is capped there instead of wrapping.
    totals.thrownOut =
        static_cast<int>(std::min<qint64>(thrownOut, std::numeric_limits<int>::max()));
    return totals;
}

QStringList listStatisticsNames() {
    const QDir folder(dataFolder());
    // Hidden files are asked for because a player name starting with a dot gives a hidden file on
    // Unix.
    QStringList names = folder.entryList({QStringLiteral("*") + kExtension},
                                         QDir::Files | QDir::Hidden, QDir::Name);
    for (QString& name : names)
        name.chop(kExtension.size());
    return names;
}

bool deleteStatistics(const QString& playerName) {
    const std::optional<QString> folder = ensureDataFolder();
    // False both when there is no folder and when the file could not be removed, for example
    // because it does not exist.
    return folder && QFile::remove(QDir(*folder).filePath(statisticsFileName(playerName)));
}

} // namespace zorbel::store
