/*
 * Starts the program either as uninstaller, when the first argument is --uninstall, or as the
 * installer window for its own executable.
 */
#include "installer/app/InstallerApplication.h"
#include "installer/app/InstallerWindow.h"
#include "installer/app/Uninstall.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installer::app::setUpInstallerApplication(app);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments[1] == QLatin1String("--uninstall")) {
        // The program name counts too, so exactly one list path must follow; otherwise exit code
        // 2.
        if (arguments.size() != 3) {
            std::fprintf(stderr, "usage: installer --uninstall LIST\n");
            return 2;
        }
        return installer::app::runUninstall(arguments[2]);
    }

    installer::app::InstallerWindow form(QCoreApplication::applicationFilePath());
    // The window can already have ended during construction, and then no event loop is started.
    if (form.state() == installer::app::InstallerWindow::State::Ended)
        return form.exitCode();
    // Queued, so that an exit requested before exec() runs is not lost but handled by the loop.
    QObject::connect(&form, &installer::app::InstallerWindow::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
