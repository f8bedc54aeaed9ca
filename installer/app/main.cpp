#include "installer/app/TForm1.h"
#include "installer/app/WidgetMessageBoxes.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Installer"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(installer::ApplicationTitle));
    // The script closes and opens its own windows; the installer ends when main returns.
    QApplication::setQuitOnLastWindowClosed(false);
    installer::useWidgetMessageBoxes();

    installer::TForm1 form(QCoreApplication::applicationFilePath());
    if (form.state() == installer::TForm1::State::Ended)
        return form.exitCode();
    QObject::connect(&form, &installer::TForm1::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
