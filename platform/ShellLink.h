#pragma once

#include <QString>

// Shortcuts are freedesktop launchers: a ".desktop" file at the given path that starts the target
// program (or opens the target document), described as "Link by Ostrak".
namespace platform {

bool writeShellLink(const QString& linkPath, const QString& targetPath, QString* error = nullptr);

} // namespace platform
