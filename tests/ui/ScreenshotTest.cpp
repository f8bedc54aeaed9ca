#include "tests/ui/UiTestSupport.h"
#include "game/store/DataFolder.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "game/ui/HelpWindow.h"
#include "game/ui/dialogs/DiceWindow.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

class Screenshots : public testing::Test {
protected:
    void SetUp() override {
        folder = screenshotFolder();
        if (folder.isEmpty())
            folder = QDir::current().filePath(QStringLiteral("../screenshots"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QDir(store::DataFolder()).removeRecursively();
        window = makeWindow(5);
    }

    void save(QWidget* widget, const QString& name) {
        QApplication::processEvents();
        const QImage picture = widget->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
        ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
        saved << path;
    }

    // Saves a picture of the modal dialog a command shows, then closes it.
    void saveModal(const QString& name, const std::function<void()>& command) {
        robot.onModal = [&](QWidget* dialog) {
            QTest::qWait(300);
            save(dialog, name);
            static_cast<QDialog*>(dialog)->reject();
            return true;
        };
        command();
        robot.onModal = nullptr;
    }

    QString folder;
    QStringList saved;
    Robot robot;
    std::unique_ptr<MainWindow> window;
};

TEST_F(Screenshots, MainWindowDiceDialogAndEveryDialog) {
    save(window.get(), QStringLiteral("main-welcome"));
    saveModal(QStringLiteral("dialog-new-game"), [&] { window->NewGame(); });

    startGame(*window, robot, {"Anna", "Robo", "Carla", "Tron"}, {true, true, true, true});
    zorbel::GameState& state = window->state();
    // A while into the game, at a human-looking moment: the first player's roll is offered.
    int turns = 0;
    ASSERT_TRUE(tickUntil(*window, [&] {
        if (state.phase == zorbel::TurnPhase::NextPlayer)
            ++turns;
        return turns >= 40 && state.phase == zorbel::TurnPhase::AwaitMove;
    }));
    save(window.get(), QStringLiteral("main-game"));
    ASSERT_TRUE(tickUntil(*window, [&] { return window->diceDialog()->isVisible(); }));
    window->diceDialog()->StopFade();
    save(window->diceDialog(), QStringLiteral("dice-dialog"));
    window->resize(900, 700);
    QTest::qWait(50);
    save(window.get(), QStringLiteral("main-game-large"));

    saveModal(QStringLiteral("dialog-settings"), [&] { window->ShowSettings(); });
    saveModal(QStringLiteral("dialog-high-scores"), [&] { window->ShowHighScores(); });
    saveModal(QStringLiteral("dialog-statistics"), [&] { window->ShowStatistics(); });
    saveModal(QStringLiteral("dialog-about"), [&] { window->ShowAbout(); });
    saveModal(QStringLiteral("dialog-placing"), [&] {
        window->placingDialog()->ShowPlacing(QStringLiteral("Herzlichen Glückwunsch, Anna"),
                                             QStringLiteral("Sie belegen den 1. Platz!"), QImage());
    });
    window->ShowHelp(QStringLiteral("hauptue"));
    save(window->helpWindow(), QStringLiteral("help-window"));

    for (const QString& path : saved)
        EXPECT_GT(QImage(path).width(), 100) << path.toStdString();
}

} // namespace
