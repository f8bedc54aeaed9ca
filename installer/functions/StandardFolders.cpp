/*
 * Recognises the user's standard folders and keeps notes in the current user's registry about
 * those an installation made. In a note the value's name is the folder and its data is the path of
 * the uninstall list, so the functions select their notes by comparing the data with listFile.
 * Each function loads the hive afresh, and changes last only once save() has run.
 */
#include "installer/functions/StandardFolders.h"

#include "platform/RegistryHive.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace installer::functions {

namespace {

// Value names compare without regard to case, paths do not: a note counts only where its name
// is the folder exactly.
const QString kNotesKey = QStringLiteral("\\Software\\Ostrak-Software\\Setup\\Angelegte Ordner");

} // namespace

bool isStandardFolder(const QString& folder) {
    QStringList standard{QDir::homePath() + QStringLiteral("/.local/opt")};
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
          QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
          QStandardPaths::MoviesLocation, QStandardPaths::PicturesLocation,
          QStandardPaths::TemplatesLocation, QStandardPaths::PublicShareLocation,
          QStandardPaths::ApplicationsLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation})
        standard << QStandardPaths::writableLocation(location);
    // Empty if the folder does not exist; the check below then rests on the path alone, as two
    // missing folders would otherwise have equal, empty real paths.
    const QString real = QFileInfo(folder).canonicalFilePath();
    return std::any_of(standard.begin(), standard.end(), [&](const QString& path) {
        // The second comparison catches a standard folder reached through a symbolic link under
        // another path.
        return QDir::cleanPath(path) == folder ||
               (!real.isEmpty() && real == QFileInfo(path).canonicalFilePath());
    });
}

bool noteMadeFolders(const QStringList& folders, const QString& listFile) {
    platform::RegistryHive notes = platform::RegistryHive::load(platform::RootKey::CurrentUser);
    for (const QString& folder : folders) {
        // Leaves before save(), so a note that cannot be set keeps the whole batch from being
        // saved.
        if (!notes.setValue(kNotesKey, folder, listFile))
            return false;
    }
    return notes.save();
}

QStringList notedFolders(const QString& listFile) {
    const platform::RegistryHive notes =
        platform::RegistryHive::load(platform::RootKey::CurrentUser);
    QStringList folders;
    for (const QString& folder : notes.valueNames(kNotesKey)) {
        if (notes.value(kNotesKey, folder) == listFile)
            folders << folder;
    }
    return folders;
}

void forgetNotedFolders(const QString& listFile) {
    platform::RegistryHive notes = platform::RegistryHive::load(platform::RootKey::CurrentUser);
    const QStringList folders = notes.valueNames(kNotesKey);
    // Counts the notes that belong to other lists: with three notes, two of them for this list, it
    // ends at 1 and the key stays.
    int kept = int(folders.size());
    for (const QString& folder : folders) {
        if (notes.value(kNotesKey, folder) == listFile) {
            notes.removeValue(kNotesKey, folder);
            --kept;
        }
    }
    // None of the notes was this list's, so the registry is not written.
    if (kept == folders.size())
        return;
    // The last note takes the key with it, so no empty key is left behind.
    if (kept == 0)
        notes.removeKey(kNotesKey);
    notes.save();
}

} // namespace installer::functions
