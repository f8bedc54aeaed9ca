/*
 * Names the user's standard folders from Qt's standard locations and makes folders on request.
 * Every returned path goes through cleanPath, so callers can append "/name" without doubling a
 * separator.
 */
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString documentsFolder() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString desktopFolder() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString applicationsMenuFolder() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
}

QString userProgramsFolder() {
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/opt"));
}

QStringList makeFolder(const QString& folder) {
    QStringList missing;
    // Climbs to the first existing ancestor, prepending on the way: if just "/a" exists, "/a/b/c"
    // gives "/a/b", "/a/b/c", the order mkdir needs.
    for (QString at = QDir::cleanPath(folder); !at.isEmpty() && !QFileInfo(at).exists();
         at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (at == QFileInfo(at).path())
            break;
    }
    QStringList made;
    for (const QString& path : missing) {
        if (!QDir().mkdir(path))
            break;
        made << path;
    }
    return made;
}

} // namespace platform
