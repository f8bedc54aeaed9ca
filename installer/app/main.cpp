#include "installer/app/InstallerApplication.h"
#include "installer/app/InstallerWindow.h"
#include "installer/app/Uninstall.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installer::setUpInstallerApplication(app);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments[1] == QLatin1String("--uninstall")) {
        if (arguments.size() != 3) {
            std::fprintf(stderr, "usage: installer --uninstall LIST\n");
            return 2;
        }
        return installer::runUninstall(arguments[2]);
    }

    installer::InstallerWindow form(QCoreApplication::applicationFilePath());
    if (form.state() == installer::InstallerWindow::State::Ended)
        return form.exitCode();
    QObject::connect(&form, &installer::InstallerWindow::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
