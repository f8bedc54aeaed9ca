/*
 * Puts five groups of window functions into one host, all working on the same ui.
 */
#include "installer/app/DialogFunctions.h"

namespace installer::app {

void defineDialogFunctions(functions::HostFunctions& host, ScriptUi& ui) {
    defineCreateFunctions(host, ui);
    defineFormFunctions(host, ui);
    definePropertyFunctions(host, ui);
    defineListAndEventFunctions(host, ui);
    defineMessageFunctions(host, ui);
}

} // namespace installer::app
