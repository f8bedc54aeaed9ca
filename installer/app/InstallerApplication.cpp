/*
 * Makes the process-wide settings on an existing QApplication, and belongs before the first window
 * or message box so that these pick the settings up.
 */
#include "installer/app/InstallerApplication.h"

#include "installer/app/WidgetMessageBoxes.h"
#include "platform/QtTranslations.h"

#include <QApplication>

namespace installer::app {

void setUpInstallerApplication(QApplication& application) {
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::loadGermanQtTranslations(application);
    useWidgetMessageBoxes();
}

} // namespace installer::app
