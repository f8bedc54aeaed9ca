#pragma once

#include <QPixmap>

namespace installer::app {

// "ORDNERBILD": a yellow folder with a green plus, for the new-folder button.
QPixmap ordnerbild();

} // namespace installer::app
