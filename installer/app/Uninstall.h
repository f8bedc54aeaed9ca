#pragma once

#include <QString>

namespace installer::app {

// "installer --uninstall LIST": asks the user, removes what the uninstall list names (see
// UninstallPlan for the rules) and reports what stayed. Returns the program's exit code.
int runUninstall(const QString& listPath);

} // namespace installer::app
