#pragma once

#include "installer/app/FolderChooser.h"
#include "installer/functions/HostFunctions.h"
#include "installer/functions/InstallSession.h"

#include <QString>
#include <functional>

namespace installer::app {

// What shellExecute does with a native file, its parameters and its working folder: start the
// program or open the document (platform::shellOpen). Replaceable so that tests can watch it.
using ShellLauncher =
    std::function<bool(const QString& file, const QString& parameters, const QString& folder)>;
void setShellLauncher(ShellLauncher launcher);

// The system folders, shortcuts and shellExecute. Script paths become native ones at the file
// system: a drive letter stands for the root, backslashes become slashes; paths handed to the
// script are in that script form. The folder for programs, once the script asked for it, is where
// the folder chooser opens until the user chooses another.
void defineSystemFunctions(functions::HostFunctions& host, functions::InstallSession& session,
                           FolderChooser& folderChooser);

} // namespace installer::app
