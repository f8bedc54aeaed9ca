#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace installer::functions {

// What an uninstall list names, read from its sections "dateien" (files and shortcuts),
// "ordner" (folders) and "registry" (keys). The list comes from outside; these rules keep a
// damaged or crafted one from reaching beyond the installation:
// - only absolute paths without "." or ".." parts and without control characters count;
// - a file is deleted when it lies below the list's own folder (the installation folder, its
//   real location: no detour through a symbolic link) or is a launcher the installer made
//   ("Link by Ostrak"); a symbolic link is deleted itself, never what it points to;
// - a folder is removed only when it is empty, never the root, the home folder or above it, nor
//   one of the user's standard folders unless the installation noted that it made it (see
//   StandardFolders.h); nothing is ever deleted recursively;
// - a registry key loses its own values, the keys below it stay.
struct UninstallPlan {
    // The list's folder, resolved; files below it belong to the installation.
    QString listFolder;
    // The list itself in that folder, as the installation's notes name it.
    QString listFile;
    // The first line of the section "programm", when the script wrote one.
    QString programName;
    QStringList files;
    // Deepest first, each once.
    QStringList folders;
    QStringList registryKeys;
    // Entries that break the rules, as listed.
    QStringList refused;
};

struct UninstallOutcome {
    int removed = 0;
    // Still there: folders that are not empty, files that could not be deleted.
    QStringList kept;
    // Entries the rules did not allow, from the list and at removal time.
    QStringList refused;
};

// A list larger than this is not read at all.
inline constexpr qint64 kMaxUninstallListBytes = 1 << 20;
inline constexpr int kMaxUninstallEntries = 10000;

// Reads and checks the list; without a plan, reason says why (in German).
std::optional<UninstallPlan> readUninstallPlan(const QString& listPath, QString& reason);

// Files first, then the registry keys, then the folders that are empty. Missing entries are
// passed over.
UninstallOutcome carryOutUninstall(const UninstallPlan& plan);

} // namespace installer::functions
