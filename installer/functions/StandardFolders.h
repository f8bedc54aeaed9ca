#pragma once

#include <QString>
#include <QStringList>

// The user's standard folders: desktop, documents and the other folders of the desktop's user
// directories, the application menu, the folder for programs, the data, settings and cache
// folders. An uninstall list comes from outside, so its word that an installation made one of
// them is not enough: the installer notes each standard folder it made in the registry, for the
// list it saves, and only that list may remove the folder again.
namespace installer::functions {

// Native path, cleaned.
bool isStandardFolder(const QString& folder);

// Notes the folders as made by the installation whose uninstall list is at listFile (native,
// real path); false when the registry cannot be written.
bool noteMadeFolders(const QStringList& folders, const QString& listFile);
// The folders noted for the list.
QStringList notedFolders(const QString& listFile);
// Drops the list's notes.
void forgetNotedFolders(const QString& listFile);

} // namespace installer::functions
