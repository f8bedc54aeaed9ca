/*
 * Undoes an installation from its uninstall list in two steps. readUninstallPlan turns the file
 * into a plan without removing anything: entries of the wrong form go to refused, the others are
 * cleaned, freed of duplicates and, for folders, sorted. carryOutUninstall then removes files,
 * registry keys and folders in that order, checks each file and folder against the disk first, and
 * counts the results in the outcome. The list is treated as outside input, so an entry in it does
 * not by itself entitle anything to be removed.
 */
#include "installer/functions/Uninstaller.h"

#include "installer/functions/StandardFolders.h"
#include "installer/script/ScriptText.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace installer::functions {

namespace {

namespace fs = std::filesystem;

// A larger file is not read at all when looking for a launcher's marks.
constexpr qint64 kMaxLauncherBytes = 64 * 1024;
constexpr int kMaxProgramNameLength = 100;

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// An absolute native path with no "." or ".." part, or nothing.
std::optional<QString> checkedPath(const QString& listed) {
    if (hasControlCharacter(listed))
        return std::nullopt;
    const QString path = platform::nativePathFromScript(listed);
    // Relative paths are refused, as they would depend on the folder the program was started in.
    if (!path.startsWith(u'/'))
        return std::nullopt;
    // Checked before cleanPath, which would resolve the dots: "/opt/game/../other" would turn into
    // "/opt/other" and no longer show where it came from.
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    return QDir::cleanPath(path);
}

bool isRegistryEntry(const QString& listed) {
    const qsizetype separator = listed.indexOf(u'\\');
    // The root name must not be empty, so a backslash at the start is refused like a missing one.
    if (separator <= 0 || hasControlCharacter(listed))
        return false;
    const QString keyPath = listed.mid(separator + 1);
    // The key path needs a character other than a backslash; an entry such as
    // "HKEY_CURRENT_USER\\" would otherwise mean the whole root.
    return std::any_of(keyPath.begin(), keyPath.end(), [](QChar c) { return c != u'\\'; });
}

int depth(const QString& path) {
    return int(path.count(u'/'));
}

fs::path fsPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

bool isBelow(const QString& path, const QString& folder) {
    // An empty folder, the canonical path of one that does not exist, would otherwise become "/"
    // below and contain every absolute path.
    if (folder.isEmpty())
        return false;
    // The added slash keeps "/opt/foobar" from counting as below "/opt/foo". The folder counts as
    // below itself.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Where the file really lies: its folder with every symbolic link resolved.
QString realFolderOf(const QString& file) {
    // Resolves the folder and not the file, so a symbolic link is judged by where the link lies
    // and not by its target.
    return QFileInfo(QFileInfo(file).path()).canonicalFilePath();
}

// A launcher as the installer writes them for shortcuts.
bool isInstallerLauncher(const QString& file) {
    if (!file.endsWith(QLatin1String(".desktop")))
        return false;
    QFile launcher(file);
    if (!launcher.open(QIODevice::ReadOnly) || launcher.size() > kMaxLauncherBytes)
        return false;
    const QList<QByteArray> lines = launcher.readAll().split('\n');
    // Both marks must match as whole lines; split() yields at least one element, so first() is
    // valid even for an empty file.
    return lines.first() == "[Desktop Entry]" && lines.contains("Comment=Link by Ostrak");
}

// The root, the home folder and everything above it; a standard folder of the user unless the
// installation noted that it made it.
bool isProtectedFolder(const QString& folder, const QStringList& madeStandardFolders) {
    // Asks whether the home folder lies below the given one, which is true for "/", "/home" and
    // the home folder itself. A note in the registry does not lift this.
    if (isBelow(QDir::cleanPath(QDir::homePath()), folder))
        return true;
    // Compares the path as text, so the folder must be spelled as it was when the installer noted
    // it.
    return isStandardFolder(folder) && !madeStandardFolders.contains(folder);
}

platform::RootKey rootOf(const QString& rootName) {
    // As the installer wrote it: every other root name stands for the current user.
    return rootName == platform::rootKeyName(platform::RootKey::LocalMachine)
               ? platform::RootKey::LocalMachine
               : platform::RootKey::CurrentUser;
}

enum class Removal { Missing, Removed, Kept, Refused };

Removal removeFile(const QString& file, const QString& listFolder) {
    std::error_code error;
    // Does not follow a link at the end of the path, so a link whose target is gone still exists
    // here and can be removed.
    const fs::file_status status = fs::symlink_status(fsPath(file), error);
    if (error || !fs::exists(status))
        return Removal::Missing;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status))
        return Removal::Refused;
    // A file must really lie in or below the folder of the uninstall list, with links in its path
    // resolved. Launchers lie elsewhere, in the menu or on the desktop, and are known by their
    // content instead.
    const bool installed = isBelow(realFolderOf(file), listFolder) ||
                           (fs::is_regular_file(status) && isInstallerLauncher(file));
    if (!installed)
        return Removal::Refused;
    // Removes a link itself and not its target. On failure it returns false and sets the error, so
    // the file is reported as kept.
    return fs::remove(fsPath(file), error) ? Removal::Removed : Removal::Kept;
}

Removal removeFolder(const QString& folder, const QStringList& madeStandardFolders) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(fsPath(folder), error);
    if (error || !fs::exists(status))
        return Removal::Missing;
    // A symbolic link to a folder is refused as well, because the status describes the link.
    if (!fs::is_directory(status) || isProtectedFolder(folder, madeStandardFolders))
        return Removal::Refused;
    // Only an empty folder goes: whatever else lies in it stays, and so does the folder.
    return QDir().rmdir(folder) ? Removal::Removed : Removal::Kept;
}

Removal removeRegistryKey(const QString& listed) {
    const qsizetype separator = listed.indexOf(u'\\');
    const platform::RootKey root = rootOf(listed.left(separator));
    // Cut at the first backslash, the rest is the key path in the form the installer passed when
    // it wrote the value.
    const QString keyPath = listed.mid(separator + 1);
    if (!platform::keyExists(root, keyPath))
        return Removal::Missing;
    return platform::deleteRegistryKey(root, keyPath) ? Removal::Removed : Removal::Kept;
}

void count(UninstallOutcome& outcome, Removal removal, const QString& entry) {
    switch (removal) {
    case Removal::Missing:
        // What is already gone is neither counted nor reported, so running the same list again is
        // no failure.
        break;
    case Removal::Removed:
        ++outcome.removed;
        break;
    case Removal::Kept:
        outcome.kept << entry;
        break;
    case Removal::Refused:
        outcome.refused << entry;
        break;
    }
}

} // namespace

std::optional<UninstallPlan> readUninstallPlan(const QString& listPath, QString& reason) {
    QFile file(listPath);
    const QFileInfo info(listPath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("Die Deinstallationsliste %1 konnte nicht gelesen werden.")
                     .arg(QDir::toNativeSeparators(listPath));
        return std::nullopt;
    }
    if (file.size() > kMaxUninstallListBytes) {
        reason = QStringLiteral("Die Deinstallationsliste %1 ist zu groß.")
                     .arg(QDir::toNativeSeparators(listPath));
        return std::nullopt;
    }

    UninstallPlan plan;
    plan.listFolder = info.absoluteDir().canonicalPath();
    // Must have the same form as the path SaveUninstallData noted, or notedFolders finds nothing
    // and the standard folders stay.
    plan.listFile = plan.listFolder + u'/' + info.fileName();
    QString section;
    int entries = 0;
    for (const std::string& bytes : script::splitScriptLines(file.read(kMaxUninstallListBytes))) {
        const QString line = script::scriptBytesToQString(bytes);
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // The first usable line of the section is the name. Later ones fall through and are
        // skipped with the unknown sections.
        if (section == QLatin1String("programm") && plan.programName.isEmpty() &&
            !hasControlCharacter(line)) {
            plan.programName = line.left(kMaxProgramNameLength);
            continue;
        }
        const bool isFile = section == QLatin1String("dateien");
        const bool isFolder = section == QLatin1String("ordner");
        const bool isKey = section == QLatin1String("registry");
        if (!isFile && !isFolder && !isKey)
            continue;
        // Counts refused and duplicate entries too. Too many of them yield no plan at all rather
        // than a shortened one.
        if (++entries > kMaxUninstallEntries) {
            reason = QStringLiteral("Die Deinstallationsliste %1 hat zu viele Einträge.")
                         .arg(QDir::toNativeSeparators(listPath));
            return std::nullopt;
        }
        if (isKey) {
            (isRegistryEntry(line) ? plan.registryKeys : plan.refused) << line;
            continue;
        }
        const std::optional<QString> path = checkedPath(line);
        // A file entry names a file, not a folder.
        if (!path || *path == QLatin1String("/") || (isFile && line.endsWith(u'\\'))) {
            plan.refused << line;
            continue;
        }
        (isFile ? plan.files : plan.folders) << *path;
    }
    plan.files.removeDuplicates();
    plan.folders.removeDuplicates();
    // Deepest first, since a folder can go only once it is empty: "/opt/a/b" with three slashes
    // comes before "/opt/a" with two. Folders of equal depth keep the order of the list.
    std::stable_sort(plan.folders.begin(), plan.folders.end(),
                     [](const QString& a, const QString& b) { return depth(a) > depth(b); });
    plan.registryKeys.removeDuplicates();
    return plan;
}

UninstallOutcome carryOutUninstall(const UninstallPlan& plan) {
    UninstallOutcome outcome;
    outcome.refused = plan.refused;
    // Read before the notes are dropped further down, because the folder loop at the end still
    // needs them.
    const QStringList madeStandardFolders = notedFolders(plan.listFile);
    for (const QString& file : plan.files)
        count(outcome, removeFile(file, plan.listFolder), file);
    // The registry before the folders: its files may lie in folders the installation made.
    for (const QString& key : plan.registryKeys)
        count(outcome, removeRegistryKey(key), key);
    // Has to come before the folders too: the notes are kept in the registry, and saving it later
    // could need a folder that has just been removed.
    forgetNotedFolders(plan.listFile);
    for (const QString& folder : plan.folders)
        count(outcome, removeFolder(folder, madeStandardFolders), folder);
    return outcome;
}

} // namespace installer::functions
