#pragma once

#include <QString>

namespace installer::app {

// The package beside the installer: the program file's folder, then its name up to and
// including the first dot, then "kosp". "zorbel-setup.run" reads "zorbel-setup.kosp",
// "my.setup.run" reads "my.kosp" and a name without a dot reads "kosp".
QString packagePathFor(const QString& programFile);

} // namespace installer::app
