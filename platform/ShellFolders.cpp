/*
 * Takes each folder from Qt's standard locations or the home folder and passes it through one
 * helper that creates and tidies it.
 */
#include "platform/ShellFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString existingFolder(const QString& path) {
    // An existing folder is no error for mkpath. Its result is not checked, so the path comes back
    // even when creation fails.
    QDir().mkpath(path);
    return QDir::cleanPath(path);
}

} // namespace

QString documentsFolder() {
    return existingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString desktopFolder() {
    return existingFolder(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString applicationsMenuFolder() {
    return existingFolder(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
}

QString userProgramsFolder() {
    return existingFolder(QDir::homePath() + QStringLiteral("/.local/opt"));
}

} // namespace platform
