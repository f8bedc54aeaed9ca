#pragma once

#include "installer/functions/InstallSession.h"

#include <string>

namespace installer::functions {

// Creates every missing folder along a script path (each prefix up to a backslash), outermost
// first, and records each one in "ordner". A folder that cannot be created is passed over: writing
// into it reports the failure.
void createFoldersOf(const std::string& scriptPath, InstallSession& session);

// Makes the folder the emulated registry keeps its files in, before the installation writes
// there, and records the folders made like those above.
void createRegistryFolder(InstallSession& session);

} // namespace installer::functions
