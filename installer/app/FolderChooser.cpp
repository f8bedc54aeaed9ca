/*
 * Runs the chooser window modally and stores its folder on acceptance; after a cancel, directory
 * keeps its old value.
 */
#include "installer/app/FolderChooser.h"

#include "installer/app/FolderChooserWindow.h"

namespace installer::app {

bool FolderChooser::execute(QWidget* parent) {
    FolderChooserWindow window(title, initialDir, allowNewDir, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    directory = window.chosenFolder();
    return true;
}

} // namespace installer::app
