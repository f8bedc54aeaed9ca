#pragma once

#include "installer/functions/HostFunctions.h"

namespace kospack {

// Message boxes of the parser, the interpreter and the built-in functions: their text on stderr.
void useConsoleMessageBoxes();

// messageBox and print write a line to stdout, askYesNo asks on stdout and reads stdin; every
// built-in that needs the installer's windows fails with a runtime error.
void defineConsoleFunctions(installer::functions::HostFunctions& host);

} // namespace kospack
