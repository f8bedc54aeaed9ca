/*
 * Reads the program folder from the machine's registry, after storing the user's own program
 * folder there if the value is missing.
 */
#include "platform/ProgramFilesDir.h"

#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"

namespace platform {

std::optional<QString> programFilesDir() {
    const QString key = QString::fromLatin1(kProgramFilesKey);
    const QString name = QString::fromLatin1(kProgramFilesValue);
    if (!readRegistryString(RootKey::LocalMachine, key, name))
        writeRegistryString(RootKey::LocalMachine, key, name,
                            scriptPathFromNative(userProgramsFolder()));
    // The write above may have failed, so a missing key is still possible here.
    if (!keyExists(RootKey::LocalMachine, key))
        return std::nullopt;
    return readRegistryString(RootKey::LocalMachine, key, name).value_or(QString());
}

} // namespace platform
