#include "DialogTestSupport.h"
#include "NetDialogTestSupport.h"
#include "display/pictures/tBildCache.h"
#include "store/HighScoreList.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TformAnNetzAnmelden.h"
#include "ui/dialogs/TformEinstellungen.h"
#include "ui/dialogs/TformHighSc.h"
#include "ui/dialogs/TformNeuspiel.h"
#include "ui/dialogs/TformSpieStat.h"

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

} // namespace
