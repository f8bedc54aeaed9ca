#include "platform/TerminationSignals.h"
#include "ui/main/TformMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbel"));
    QApplication::setOrganizationName(QStringLiteral("Ostrak-Software"));
    // Desktops match the window with the game's menu entry and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral(ZORBEL_DESKTOP_ID));
    // The help window and the screen cover are windows of their own; the program ends with
    // the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::TerminationSignals termination;

    TformMain window;
    QObject::connect(&window, &TformMain::closed, &app, &QApplication::quit);
    QObject::connect(&termination, &platform::TerminationSignals::received, &window,
                     &TformMain::RequestEnd);
    window.show();
    return app.exec();
}
