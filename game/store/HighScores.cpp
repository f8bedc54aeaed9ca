/*
 * Keeps the high score list in a scrambled file in the data folder. Saving builds the plain image,
 * scrambles it and writes it; restoring goes the opposite way and gives a message when the bytes
 * cannot be used. Entering a result changes the list in memory first and then saves the whole
 * list.
 */
#include "game/store/HighScores.h"

#include "game/store/DataFolder.h"
#include "game/store/Scrambling.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zorbel::store {

namespace {

StoreMessage manipulatedMessage() {
    return {QStringLiteral("Netter Versuch..."),
            QStringLiteral(
                "Die Bestenliste wurde manipuliert und kann deshalb nicht verwendet werden!"),
            StoreMessage::Icon::Information};
}

} // namespace

QString highScoreFilePath() {
    return QDir(dataFolder()).filePath(QStringLiteral("KRAX Bestenliste.dat"));
}

std::optional<StoreMessage> restoreHighScores(HighScoreList& list) {
    list.clear();
    QFile file(highScoreFilePath());
    if (!file.exists())
        return std::nullopt;

    HighScoreList::Image image{};
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char*>(image.data()), image.size()) !=
            static_cast<qint64>(image.size()))
        return manipulatedMessage();
    // Must come before fromImage, because the checksum was taken over the plain bytes.
    unscrambleBytes(image);
    const std::optional<HighScoreList> restored = HighScoreList::fromImage(image);
    if (!restored)
        return manipulatedMessage();
    list = *restored;
    return std::nullopt;
}

bool saveHighScores(const HighScoreList& list) {
    if (!ensureDataFolder())
        return false;
    HighScoreList::Image image = list.toImage();
    scrambleBytes(image);
    // QSaveFile replaces the old file only at commit, so a failed write leaves the earlier list on
    // disk.
    QSaveFile file(highScoreFilePath());
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(image.data()), image.size()) ==
               static_cast<qint64>(image.size()) &&
           file.commit();
}

bool enterHighScore(HighScoreList& list, const QString& name, std::int32_t points) {
    // The list keeps the new result even when saving fails.
    list.enter(name, points, QDate::currentDate());
    return saveHighScores(list);
}

} // namespace zorbel::store
