/*
 * Makes missing folders for the installation and records them in the session, so that the
 * uninstaller can take them away again. Both public functions end in recordMadeFolder.
 */
#include "installer/functions/FolderCreation.h"

#include "installer/functions/NativePath.h"
#include "installer/functions/StandardFolders.h"
#include "installer/script/ScriptText.h"
#include "platform/RegistryHive.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"

#include <QDir>
#include <QFileInfo>

namespace installer::functions {

namespace {

void recordMadeFolder(const std::string& scriptFolder, const QString& native,
                      InstallSession& session) {
    session.uninstallList.add("ordner", scriptFolder);
    // The "ordner" entry above is added even if the folder could not be made; the note about a
    // standard folder needs one that really exists.
    if (QFileInfo(native).isDir() && isStandardFolder(native))
        session.madeStandardFolders << native;
}

} // namespace

void createFoldersOf(const std::string& scriptPath, InstallSession& session) {
    // For "C:\Games\Foo\a.txt" the prefixes are "C:\", "C:\Games\" and "C:\Games\Foo\"; what
    // follows the last backslash is taken as the file name.
    for (size_t at = scriptPath.find('\\'); at != std::string::npos;
         at = scriptPath.find('\\', at + 1)) {
        const std::string folder = scriptPath.substr(0, at + 1);
        const QString native = nativePath(folder);
        if (QFileInfo(native).isDir())
            continue;
        QDir().mkdir(native);
        recordMadeFolder(folder, QDir::cleanPath(native), session);
    }
}

void createRegistryFolder(InstallSession& session) {
    const QString folder =
        QFileInfo(platform::registryFilePath(platform::RootKey::CurrentUser)).absolutePath();
    for (const QString& made : platform::makeFolder(folder))
        recordMadeFolder(script::qStringToScriptBytes(platform::scriptPathFromNative(made) + u'\\'),
                         made, session);
}

} // namespace installer::functions
