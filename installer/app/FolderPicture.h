#pragma once

#include <QPixmap>

namespace installer::app {

// A yellow folder with a green plus, for the new-folder button.
QPixmap folderPicture();

} // namespace installer::app
