#include "platform/QtTranslations.h"
#include "ui/main/TformMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbel"));
    QApplication::setOrganizationName(QStringLiteral("Ostrak-Software"));
    platform::loadGermanQtTranslations(app);
    // The help window and the screen cover are windows of their own; the program ends with
    // the main window.
    QApplication::setQuitOnLastWindowClosed(false);

    TformMain window;
    QObject::connect(&window, &TformMain::closed, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
