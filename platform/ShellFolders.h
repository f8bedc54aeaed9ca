#pragma once

#include <QString>
#include <QStringList>

// The user's standard folders (native paths, without a trailing separator). Asking for one makes
// nothing: a folder is made when something is put into it.
namespace platform {

QString documentsFolder();
QString desktopFolder();
// Where the desktop's application menu looks for launchers (the Start menu's Programs folder).
QString applicationsMenuFolder();
// Where a user installs programs without administrator rights: ~/.local/opt
QString userProgramsFolder();

// Makes the folder with every missing one above it; returns those it made, outermost first.
QStringList makeFolder(const QString& folder);

} // namespace platform
