#pragma once

#include "installer/functions/HostFunctions.h"
#include "installer/functions/InstallSession.h"

namespace installer::functions {

// The built-in functions that need no user interface, the same in the installer and kospack.
// The session must outlive the host.
void definePackageFunctions(HostFunctions& host, InstallSession& session);
void defineFileFunctions(HostFunctions& host, InstallSession& session);
void defineRegistryFunctions(HostFunctions& host, InstallSession& session);
void defineUtilityFunctions(HostFunctions& host, InstallSession& session);

void defineCoreFunctions(HostFunctions& host, InstallSession& session);

} // namespace installer::functions
