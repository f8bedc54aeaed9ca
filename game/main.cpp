#include "game/ui/CommandLine.h"
#include "game/ui/MainWindow.h"
#include "game/ui/ScriptedGame.h"
#include "platform/QtTranslations.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char** argv) {
    zorbel::ui::CommandLine options;
    if (const std::optional<int> status = readCommandLine(argc, argv, options))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorbel"));
    QApplication::setOrganizationName(QStringLiteral("Ostrak-Software"));
    // Desktops match the window with the game's menu entry and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral(ZORBEL_DESKTOP_ID));
    platform::loadGermanQtTranslations(app);
    // The help window and the screen cover are windows of their own; the program ends with
    // the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::TerminationSignals termination;

    zorbel::ui::MainWindow window;
    QObject::connect(&window, &zorbel::ui::MainWindow::closed, &app, &QApplication::quit);
    QObject::connect(&termination, &platform::TerminationSignals::received, &window,
                     &zorbel::ui::MainWindow::requestEnd);
    zorbel::ui::ScriptedGame game(window, std::move(options));
    QObject::connect(&game, &zorbel::ui::ScriptedGame::finished, &app, &QCoreApplication::exit);
    window.show();
    game.start();
    return app.exec();
}
