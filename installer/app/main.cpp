/*
 * Reads the arguments, then prints the usage, refuses, uninstalls or shows the installer window,
 * and turns the result into the exit code.
 */
#include "installer/app/InstallerApplication.h"
#include "installer/app/InstallerWindow.h"
#include "installer/app/ProgramArguments.h"
#include "installer/app/Uninstall.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    // The usage and refused arguments need no window, nor a display.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    const installer::app::ProgramArguments arguments = installer::app::readProgramArguments(given);
    const QString calledAs = QString::fromLocal8Bit(argv[0]);
    if (arguments.action == installer::app::ProgramArguments::Action::ShowUsage) {
        std::fputs(installer::app::programUsage(calledAs).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (arguments.action == installer::app::ProgramArguments::Action::Refuse) {
        const QString program = QFileInfo(calledAs).fileName();
        const QString text = QStringLiteral("%1: %2\nDie Argumente nennt '%1 --help'.\n")
                                 .arg(program, arguments.error);
        std::fputs(text.toLocal8Bit().constData(), stderr);
        // Tells wrong arguments apart from a requested usage text, which returns 0 and goes to
        // stdout.
        return 2;
    }

    QApplication app(argc, argv);
    installer::app::setUpInstallerApplication(app);
    if (arguments.action == installer::app::ProgramArguments::Action::Uninstall)
        return installer::app::runUninstall(arguments.listPath);

    installer::app::InstallerWindow form(QCoreApplication::applicationFilePath());
    // The installation can be over as soon as the window is constructed; its exit code is then
    // returned without showing the window or starting the event loop.
    if (form.state() == installer::app::InstallerWindow::State::Ended)
        return form.exitCode();
    // Queued, so an end signalled before exec() is handled once the event loop runs; a direct
    // exit() would have no effect before that.
    QObject::connect(&form, &installer::app::InstallerWindow::ended, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    form.show();
    return app.exec();
}
