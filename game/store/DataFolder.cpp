/*
 * Locates the program's folder below the user's documents and creates it on demand.
 */
#include "game/store/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace zorbel::store {

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString dataFolder() {
    const QString documents = documentsFolder();
    // Without this test an empty path would make QDir use the current directory.
    if (documents.isEmpty())
        return {};
    return QDir(documents).filePath(QStringLiteral("Zorbel"));
}

std::optional<QString> ensureDataFolder() {
    const QString folder = dataFolder();
    // mkpath also succeeds when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    return folder;
}

QString dataFolderOrDocuments() {
    return ensureDataFolder().value_or(documentsFolder());
}

} // namespace zorbel::store
