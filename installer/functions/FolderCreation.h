#pragma once

#include "installer/functions/UninstallList.h"

#include <string>

namespace installer::functions {

// Creates every missing folder along a script path (each prefix up to a backslash), outermost
// first, and records each one in "ordner". A folder that cannot be created is passed over: writing
// into it reports the failure.
void createFoldersOf(const std::string& scriptPath, UninstallList& uninstallList);

} // namespace installer::functions
