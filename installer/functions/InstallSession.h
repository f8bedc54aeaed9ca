#pragma once

#include "installer/functions/HostFolders.h"
#include "installer/functions/UninstallList.h"
#include "installer/package/PackageReader.h"

#include <QStringList>
#include <cstdint>

namespace installer::functions {

// What the built-in functions of one installer run share: the loaded package, the uninstall
// list, the random generator, whose seed starts at 0 so every run draws the same numbers, the
// folders handed to the script, and the user's standard folders the run made (native paths).
struct InstallSession {
    const package::PackageTree& package;
    UninstallList& uninstallList;
    uint32_t randomSeed = 0;
    HostFolders hostFolders{};
    QStringList madeStandardFolders{};
};

} // namespace installer::functions
