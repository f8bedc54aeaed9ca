/*
 * Checks what the dialogs have in common: the help page each one opens and the form of its window.
 * The fixture builds all the dialogs anew for each test and lists them with their help button and
 * topic. The tests walk that list, put in a help function that collects the topics, and compare
 * them with the entry.
 */
#include "game/store/HighScoreList.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/ui/dialogs/AboutDialog.h"
#include "game/ui/dialogs/HighScoreDialog.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/PictureChooserWindow.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "game/ui/dialogs/SettingsDialog.h"
#include "game/ui/dialogs/StatisticsDialog.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/NetDialogTestSupport.h"

#include <QDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Every dialog of the game, with its help button (none for the placing dialog) and the page its
// help opens. The picture chooser has no help.
class AllDialogs : public testing::Test {
protected:
    // A null button means the dialog has no help button; an empty topic means it has no help at
    // all.
    struct Case {
        std::unique_ptr<zorbel::ui::dialogs::FramedDialog> dialog;
        const char* button;
        QString topic;
    };

    AllDialogs() {
        add(std::make_unique<zorbel::ui::dialogs::NewGameDialog>(cache_), "helpButton", "neuspiel");
        add(std::make_unique<zorbel::ui::dialogs::SettingsDialog>(), "helpButton", "optio");
        add(std::make_unique<zorbel::ui::dialogs::StatisticsDialog>(), "helpButton", "statis");
        add(std::make_unique<zorbel::ui::dialogs::HighScoreDialog>(list_), "helpButton",
            "highscore");
        add(std::make_unique<zorbel::ui::dialogs::AboutDialog>(), "helpButton", "hauptue");
        add(std::make_unique<zorbel::ui::dialogs::JoinDialog>(cache_, copy_.net), "helpButton",
            "netzanmeld");
        add(std::make_unique<zorbel::ui::dialogs::PlacingDialog>(), nullptr, "hauptue");
        add(std::make_unique<zorbel::ui::dialogs::PictureChooserWindow>(QStringLiteral("Bild"),
                                                                        QDir::homePath()),
            nullptr, {});
    }

    void add(std::unique_ptr<zorbel::ui::dialogs::FramedDialog> dialog, const char* button,
             const char* topic) {
        // A null topic, as given for the picture chooser, becomes an empty string here, which the
        // F1 test relies on.
        cases_.push_back({std::move(dialog), button, QString::fromLatin1(topic)});
    }

    zorbel::store::PlayerPictureIndex cache_;
    const zorbel::store::HighScoreList list_;
    NetCopy copy_{1};
    // Declared last so that the dialogs are destroyed first, before the picture index, the list
    // and the game copy they were built with.
    std::vector<Case> cases_;
};

TEST_F(AllDialogs, HelpButtonsOpenTheDialogsOwnPage) {
    for (Case& c : cases_) {
        if (!c.button)
            continue;
        QStringList topics;
        c.dialog->setHelpFunction([&](const QString& topic) { topics << topic; });
        clickButton(*c.dialog, c.button);
        // The list starts empty for each dialog, so this also fails when one click opens the page
        // twice.
        EXPECT_EQ(topics, QStringList{c.topic}) << c.dialog->windowTitle().toStdString();
    }
}

// F1 opens the page of the dialog that has the focus; the placing dialog, which has no page of
// its own, opens the main page.
TEST_F(AllDialogs, F1OpensTheHelpPageOfTheActiveDialog) {
    for (Case& c : cases_) {
        QStringList topics;
        c.dialog->setHelpFunction([&](const QString& topic) { topics << topic; });
        c.dialog->show();
        c.dialog->activateWindow();
        // The window system activates a window with some delay, and F1 is meant for the active
        // dialog, so the key is sent only after that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog.get()));
        QTest::keyClick(c.dialog.get(), Qt::Key_F1);
        // Without a topic, F1 must not call the help function at all. The placing dialog is
        // covered here too, although it has no button.
        EXPECT_EQ(topics, c.topic.isEmpty() ? QStringList() : QStringList{c.topic})
            << c.dialog->windowTitle().toStdString();
        // Hidden again so that it does not compete with the next dialog for activation.
        c.dialog->hide();
    }
}

// Every dialog has a fixed size and a dialog's title bar: a close button, never minimise or
// maximise.
TEST_F(AllDialogs, FixedSizeDialogsHaveADialogsTitleBar) {
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.dialog->windowTitle().toStdString());
        const Qt::WindowFlags flags = c.dialog->windowFlags();
        // The type is compared as a whole because Qt::Dialog shares a bit with other window types,
        // and a test of single bits could not tell them apart.
        EXPECT_EQ(c.dialog->windowType(), Qt::Dialog);
        // testFlags needs all three flags to be set, whereas the check below fails if even one of
        // its two is set.
        EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Equal smallest and largest sizes leave no room to resize.
        EXPECT_EQ(c.dialog->minimumSize(), c.dialog->maximumSize());
    }
}

} // namespace
