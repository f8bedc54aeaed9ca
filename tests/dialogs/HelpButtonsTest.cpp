#include "DialogTestSupport.h"
#include "NetDialogTestSupport.h"
#include "display/pictures/tBildCache.h"
#include "store/HighScoreList.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/THilfsForm2.h"
#include "ui/dialogs/TSiegForm.h"
#include "ui/dialogs/TformAnNetzAnmelden.h"
#include "ui/dialogs/TformEinstellungen.h"
#include "ui/dialogs/TformHighSc.h"
#include "ui/dialogs/TformNeuspiel.h"
#include "ui/dialogs/TformSpieStat.h"

#include <QDir>
#include <QTest>
#include <memory>

namespace {

TEST(HelpButtons, EveryDialogOpensItsOwnHelpPage) {
    tBildCache cache;
    const store::HighScoreList list;
    NetCopy copy{1};
    struct Case {
        std::unique_ptr<dialogs::TKoDialog> dialog;
        const char* button;
        QString topic;
    };
    Case cases[] = {
        {std::make_unique<TformNeuspiel>(cache), "KoButton3", QStringLiteral("neuspiel")},
        {std::make_unique<TformEinstellungen>(), "KoButton3", QStringLiteral("optio")},
        {std::make_unique<TformSpieStat>(), "KoButton3", QStringLiteral("statis")},
        {std::make_unique<TformHighSc>(list), "KoButton2", QStringLiteral("highscore")},
        {std::make_unique<TAboutBox>(), "KoButton2", QStringLiteral("hauptue")},
        {std::make_unique<TformAnNetzAnmelden>(cache, copy.net), "KoButton3",
         QStringLiteral("netzanmeld")},
    };
    for (Case& c : cases) {
        QStringList topics;
        c.dialog->setHelpFunction([&](const QString& topic) { topics << topic; });
        clickButton(*c.dialog, c.button);
        EXPECT_EQ(topics, QStringList{c.topic}) << c.dialog->windowTitle().toStdString();
    }
}

// Every dialog has a fixed size and a dialog's title bar: a close button, never minimise or
// maximise.
TEST(DialogFrames, FixedSizeDialogsHaveADialogsTitleBar) {
    tBildCache cache;
    const store::HighScoreList list;
    NetCopy copy{1};
    std::unique_ptr<dialogs::TKoDialog> dialogs[] = {
        std::make_unique<TformNeuspiel>(cache),
        std::make_unique<TformEinstellungen>(),
        std::make_unique<TformSpieStat>(),
        std::make_unique<TformHighSc>(list),
        std::make_unique<TAboutBox>(),
        std::make_unique<TformAnNetzAnmelden>(cache, copy.net),
        std::make_unique<TSiegForm>(),
        std::make_unique<THilfsForm2>(QStringLiteral("Bild"), QDir::homePath()),
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    }
}

// F1 opens the page of the dialog that has the focus; the placing dialog, which has no page of
// its own, opens the main page.
TEST(HelpButtons, F1OpensTheHelpPageOfTheActiveDialog) {
    tBildCache cache;
    const store::HighScoreList list;
    NetCopy copy{1};
    struct Case {
        std::unique_ptr<dialogs::TKoDialog> dialog;
        QString topic;
    };
    Case cases[] = {
        {std::make_unique<TformNeuspiel>(cache), QStringLiteral("neuspiel")},
        {std::make_unique<TformEinstellungen>(), QStringLiteral("optio")},
        {std::make_unique<TformSpieStat>(), QStringLiteral("statis")},
        {std::make_unique<TformHighSc>(list), QStringLiteral("highscore")},
        {std::make_unique<TAboutBox>(), QStringLiteral("hauptue")},
        {std::make_unique<TformAnNetzAnmelden>(cache, copy.net), QStringLiteral("netzanmeld")},
        {std::make_unique<TSiegForm>(), QStringLiteral("hauptue")},
    };
    for (Case& c : cases) {
        QStringList topics;
        c.dialog->setHelpFunction([&](const QString& topic) { topics << topic; });
        c.dialog->show();
        c.dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.dialog.get()));
        QTest::keyClick(c.dialog.get(), Qt::Key_F1);
        EXPECT_EQ(topics, QStringList{c.topic}) << c.dialog->windowTitle().toStdString();
        c.dialog->hide();
    }
}

} // namespace
