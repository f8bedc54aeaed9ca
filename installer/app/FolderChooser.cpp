/*
 * Shows the chooser window modally, opening it at an existing folder, and stores the choice after
 * acceptance.
 */
#include "installer/app/FolderChooser.h"

#include "installer/app/FolderChooserWindow.h"

#include <QDir>
#include <QFileInfo>

namespace installer::app {

namespace {

QString nearestExistingFolder(const QString& folder) {
    if (folder.isEmpty())
        return folder;
    QString at = QDir::cleanPath(QDir(folder).absolutePath());
    // The root is its own path, which ends the climb; if only /opt exists, /opt/a/b gives /opt.
    while (!QFileInfo(at).isDir() && at != QFileInfo(at).path())
        at = QFileInfo(at).path();
    return at;
}

} // namespace

bool FolderChooser::execute(QWidget* parent) {
    FolderChooserWindow window(title, nearestExistingFolder(initialDir), allowNewDir, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    directory = window.chosenFolder();
    initialDir = directory;
    return true;
}

} // namespace installer::app
