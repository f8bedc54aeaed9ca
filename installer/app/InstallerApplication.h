#pragma once

class QApplication;

namespace installer::app {

// What the whole program shares: its name, German standard dialogs, message boxes as dialogs,
// and no end when the last window closes (the script opens and closes its own windows; the
// installer ends when main returns). Window titles stay exactly as the script sets them.
void setUpInstallerApplication(QApplication& application);

} // namespace installer::app
