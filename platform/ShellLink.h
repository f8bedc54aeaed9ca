#pragma once

#include <QString>

// Shortcuts are freedesktop launchers: a ".desktop" file at the given path that starts the target
// program (or opens the target document), described as "Link by Ostrak". A program's launcher
// takes its icon and menu categories from the program's own desktop entry beside it, if it has
// one ("plimp.desktop" beside "plimp").
namespace platform {

bool writeShellLink(const QString& linkPath, const QString& targetPath, QString* error = nullptr);

} // namespace platform
