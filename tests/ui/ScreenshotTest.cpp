/*
 * Drives a real main window through a computer-only game and writes PNG pictures of it and its
 * dialogs. SetUp clears the stored data and builds the window, save() grabs one widget, and
 * saveModal() grabs a dialog from the robot's hook while the command that opened it is still
 * running. Window and game carry on from one step to the next, so the order of the steps matters.
 * Saved paths collect in one list, which is read back from disk at the end.
 */
#include "game/store/DataFolder.h"
#include "game/ui/HelpWindow.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

class Screenshots : public testing::Test {
protected:
    void SetUp() override {
        folder_ = screenshotFolder();
        if (folder_.isEmpty())
            folder_ = QDir::current().filePath(QStringLiteral("../screenshots"));
        ASSERT_TRUE(QDir().mkpath(folder_));
        // Emptied before the window is made, so nothing stored by an earlier run can reach the
        // pictures.
        QDir(zorbel::store::dataFolder()).removeRecursively();
        window_ = makeWindow(5);
    }

    void save(QWidget* widget, const QString& name) {
        QApplication::processEvents();
        const QImage picture = widget->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
        saved_ << path;
    }

    // Saves a picture of the modal dialog a command shows, then closes it.
    void saveModal(const QString& name, const std::function<void()>& command) {
        robot_.onModal = [&](QWidget* dialog) {
            QTest::qWait(300);
            save(dialog, name);
            // The cast holds because the robot hands over only widgets it has already cast to
            // QDialog.
            static_cast<QDialog*>(dialog)->reject();
            return true;
        };
        command();
        robot_.onModal = nullptr;
    }

    QString folder_;
    QStringList saved_;
    Robot robot_;
    // Declared after robot_ and so destroyed before it: the robot still answers whatever the
    // window shows while closing.
    std::unique_ptr<zorbel::ui::MainWindow> window_;
};

TEST_F(Screenshots, MainWindowDiceDialogAndEveryDialog) {
    save(window_.get(), QStringLiteral("main-welcome"));
    saveModal(QStringLiteral("dialog-new-game"), [&] { window_->newGame(); });

    startGame(*window_, robot_, {"Anna", "Robo", "Carla", "Tron"}, {true, true, true, true});
    zorbel::core::GameState& state = window_->state();
    // A while into the game, at a human-looking moment: the first player's roll is offered.
    int turns = 0;
    // The condition runs before each tick, so turns counts the checks that find the phase at
    // NextPlayer.
    ASSERT_TRUE(tickUntil(*window_, [&] {
        if (state.phase == zorbel::core::TurnPhase::NextPlayer)
            ++turns;
        return turns >= 40 && state.phase == zorbel::core::TurnPhase::AwaitMove;
    }));
    save(window_.get(), QStringLiteral("main-game"));
    ASSERT_TRUE(tickUntil(*window_, [&] { return window_->diceDialog()->isVisible(); }));
    window_->diceDialog()->stopFade();
    save(window_->diceDialog(), QStringLiteral("dice-dialog"));
    window_->resize(900, 700);
    QTest::qWait(50);
    save(window_.get(), QStringLiteral("main-game-large"));

    saveModal(QStringLiteral("dialog-settings"), [&] { window_->showSettings(); });
    saveModal(QStringLiteral("dialog-high-scores"), [&] { window_->showHighScores(); });
    saveModal(QStringLiteral("dialog-statistics"), [&] { window_->showStatistics(); });
    saveModal(QStringLiteral("dialog-about"), [&] { window_->showAbout(); });
    zorbel::ui::dialogs::PlacingDialog* placing = window_->placingDialog();
    // Returning true stops the robot from pressing "Weiter..." before the picture is taken.
    robot_.onModal = [](QWidget*) {
        return true;
    };
    placing->openPlacing(QStringLiteral("Herzlichen Glückwunsch, Anna"),
                         QStringLiteral("Sie belegen den 1. Platz!"), QImage());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(placing));
    QTest::qWait(300);
    save(placing, QStringLiteral("dialog-placing"));
    placing->reject();
    robot_.onModal = nullptr;
    window_->showHelp(QStringLiteral("hauptue"));
    save(window_->helpWindow(), QStringLiteral("help-window"));

    // A file that cannot be read loads as a null image of width 0, so it fails here too.
    for (const QString& path : saved_)
        EXPECT_GT(QImage(path).width(), 100) << path.toStdString();
}

} // namespace
