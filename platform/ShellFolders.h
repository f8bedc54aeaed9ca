#pragma once

#include <QString>

// The user's standard folders (native paths, without a trailing separator). Missing folders are
// created, as the desktop does on first use.
namespace platform {

QString documentsFolder();
QString desktopFolder();
// Where the desktop's application menu looks for launchers (the Start menu's Programs folder).
QString applicationsMenuFolder();
// Where a user installs programs without administrator rights: ~/.local/opt
QString userProgramsFolder();

} // namespace platform
