#include "installer/app/FolderChooser.h"

#include "installer/app/FolderChooserWindow.h"

namespace installer {

bool FolderChooser::Execute(QWidget* parent) {
    FolderChooserWindow window(Title, InitialDir, AllowNewDir, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    Directory = window.chosenFolder();
    return true;
}

} // namespace installer
