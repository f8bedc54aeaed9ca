#pragma once

#include <QString>

// What the desktop does on "open": a program is started (without waiting), anything else is
// handed to the desktop's default application. Parameters are split like a command line but
// never passed through a shell.
namespace platform {

bool shellOpen(const QString& file, const QString& parameters = {},
               const QString& workingFolder = {});

} // namespace platform
