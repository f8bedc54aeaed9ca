#pragma once

#include "installer/app/ScriptUi.h"
#include "installer/functions/HostFunctions.h"

namespace installer {

// The built-in functions that build and drive the script's windows.
void defineCreateFunctions(HostFunctions& host, ScriptUi& ui);
void defineFormFunctions(HostFunctions& host, ScriptUi& ui);
void definePropertyFunctions(HostFunctions& host, ScriptUi& ui);
void defineListAndEventFunctions(HostFunctions& host, ScriptUi& ui);
void defineMessageFunctions(HostFunctions& host, ScriptUi& ui);

void defineDialogFunctions(HostFunctions& host, ScriptUi& ui);

} // namespace installer
