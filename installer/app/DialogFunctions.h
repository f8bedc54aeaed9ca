#pragma once

#include "installer/app/ScriptUi.h"
#include "installer/functions/HostFunctions.h"

namespace installer::app {

// The built-in functions that build and drive the script's windows.
void defineCreateFunctions(functions::HostFunctions& host, ScriptUi& ui);
void defineFormFunctions(functions::HostFunctions& host, ScriptUi& ui);
void definePropertyFunctions(functions::HostFunctions& host, ScriptUi& ui);
void defineListAndEventFunctions(functions::HostFunctions& host, ScriptUi& ui);
void defineMessageFunctions(functions::HostFunctions& host, ScriptUi& ui);

void defineDialogFunctions(functions::HostFunctions& host, ScriptUi& ui);

} // namespace installer::app
