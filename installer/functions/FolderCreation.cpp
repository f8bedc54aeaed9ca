/*
 * Walks a script path from backslash to backslash, creating and listing the folders that are
 * missing.
 */
#include "installer/functions/FolderCreation.h"

#include "installer/functions/NativePath.h"

#include <QDir>
#include <QFileInfo>

namespace installer::functions {

void createFoldersOf(const std::string& scriptPath, UninstallList& uninstallList) {
    for (size_t at = scriptPath.find('\\'); at != std::string::npos;
         at = scriptPath.find('\\', at + 1)) {
        // For "C:\A\B\x.txt" this gives "C:\", "C:\A\" and "C:\A\B\"; the part after the last
        // backslash is never created.
        const std::string folder = scriptPath.substr(0, at + 1);
        const QString native = nativePath(folder);
        // Folders that already exist stay out of the list, since the installation did not make
        // them.
        if (QFileInfo(native).isDir())
            continue;
        // mkdir creates a single level, so the parent must come first.
        QDir().mkdir(native);
        uninstallList.add("ordner", folder);
    }
}

} // namespace installer::functions
