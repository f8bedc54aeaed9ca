/*
 * Registers the four groups of functions that need no user interface on one host, all sharing one
 * session.
 */
#include "installer/functions/CoreFunctions.h"

namespace installer::functions {

void defineCoreFunctions(HostFunctions& host, InstallSession& session) {
    definePackageFunctions(host, session);
    defineFileFunctions(host, session);
    defineRegistryFunctions(host, session);
    defineUtilityFunctions(host, session);
}

} // namespace installer::functions
