#include "UiTestSupport.h"
#include "net/NetGame.h"
#include "ui/dialogs/NetworkPanel.h"
#include "ui/dialogs/NewGameSeat.h"
#include "ui/dialogs/TformAnNetzAnmelden.h"
#include "ui/dialogs/TformNeuspiel.h"
#include "ui/widgets/TKoButton.h"
#include "ui/widgets/TKoCheckbox.h"
#include "ui/widgets/TKoEdit.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

constexpr int kWaitMilliseconds = 10000;

// Runs both windows' action ticks with the events between them until the condition holds.
bool playUntil(std::initializer_list<TformMain*> windows, const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
            for (TformMain* window : windows)
                window->RunActionTick();
            return condition();
        },
        kWaitMilliseconds);
}

bool statusShows(TformAnNetzAnmelden& join, const QString& line) {
    return !join.statusList()->findItems(line, Qt::MatchExactly).isEmpty();
}

// The join command as the file menu offers it when it opens.
bool joinOffered(TformMain& window) {
    QMenu* file = window.menuBar()->actions().at(0)->menu();
    emit file->aboutToShow();
    return window.joinAction()->isEnabled();
}

// A leader window and a joining window in one program, talking over loopback.
class NetworkGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        leader = makeWindow(7);
        guest = makeWindow(8);
        leader->newGameDialog()->findChild<NetworkPanel*>()->setListeningPort(0);
    }

    // The guest asks for a seat, the leader seats it as player 2 beside a computer player 1
    // and starts; play begins once the guest has every picture.
    void startNetworkGame() {
        robot.onModal = [this](QWidget* dialog) {
            auto* form = qobject_cast<TformNeuspiel*>(dialog);
            if (form)
                seatGuestAndStart(*form);
            return true;
        };
        leader->NewGame();
        robot.onModal = nullptr;
        ASSERT_TRUE(playUntil({leader.get(), guest.get()}, [this] {
            return leader->state().running && guest->state().running;
        }));
    }

    void seatGuestAndStart(TformNeuspiel& form) {
        form.networkSwitch()->click();
        ASSERT_EQ(form.dialogLayout(), TformNeuspiel::Layout::Network);
        TformAnNetzAnmelden& join = *guest->joinDialog();
        join.setLeaderPort(leader->net().ListeningPort());
        guest->ShowJoin();
        join.nameField()->setText(QStringLiteral("Gast"));
        join.addressField()->setText(QStringLiteral("127.0.0.1"));
        join.sendButton()->click();

        auto* panel = form.findChild<NetworkPanel*>();
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->requestList()->topLevelItemCount() == 1; },
                                    kWaitMilliseconds));
        panel->requestList()->setCurrentItem(panel->requestList()->topLevelItem(0));
        panel->seatButton(2)->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return statusShows(join,
                                   QStringLiteral("Der Spielleiter hat Ihnen die Spielernummer 2 "
                                                  "gegeben."));
            },
            kWaitMilliseconds));

        NewGameSeat* first = form.seat(1);
        first->tick()->setChecked(true);
        first->nameField()->setText(QStringLiteral("Rechner"));
        first->computer()->setChecked(true);
        form.shuffleSwitch()->setChecked(false);
        form.variantList()->setCurrentRow(0);
        findButton(&form, QStringLiteral("Starten!"))->click();
    }

    Robot robot;
    std::unique_ptr<TformMain> leader;
    std::unique_ptr<TformMain> guest;
};

TEST_F(NetworkGameTest, JoiningWindowPlaysTheLeadersGameUntilOneSideAborts) {
    struct Case {
        const char* name;
        bool guestAborts;
        bool endedBySignal; // SIGTERM: no question, and the window closes
        QString messageOnOtherSide;
    };
    // The window that ends on a signal is closed for good: that case comes last.
    const Case cases[] = {
        {"guest aborts", true, false, QStringLiteral("Spieler 2 hat das Spiel abgebrochen.")},
        {"leader aborts", false, false,
         QStringLiteral("Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.")},
        {"guest ends on a signal", true, true,
         QStringLiteral("Spieler 2 hat das Spiel abgebrochen.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        robot.messages.clear();
        startNetworkGame();
        if (HasFatalFailure())
            return;

        const zorbel::GameState& seen = guest->state();
        EXPECT_EQ(seen.netMode, zorbel::NetMode::Client);
        EXPECT_EQ(leader->state().netMode, zorbel::NetMode::Leader);
        ASSERT_EQ(seen.playerCount, 2);
        EXPECT_EQ(seen.players[1].name, "Rechner");
        EXPECT_EQ(seen.players[2].name, "Gast");
        EXPECT_EQ(seen.localSeat, 2);
        EXPECT_TRUE(leader->state().players[2].isRemote);
        EXPECT_FALSE(guest->joinDialog()->isVisible());

        // The computer's first roll needs the guest's turn acknowledgement and reaches the guest.
        EXPECT_TRUE(playUntil({leader.get(), guest.get()}, [&] {
            return leader->state().dice != 0 && seen.dice == leader->state().dice;
        }));

        // No second network game while this one runs.
        EXPECT_FALSE(joinOffered(*guest));
        EXPECT_FALSE(joinOffered(*leader));
        bool switchOffered = true;
        robot.onModal = [&](QWidget* dialog) {
            if (auto* form = qobject_cast<TformNeuspiel*>(dialog)) {
                switchOffered = form->networkSwitch()->isEnabled();
                EXPECT_EQ(form->dialogLayout(), TformNeuspiel::Layout::Local);
            }
            return false;
        };
        leader->NewGame();
        robot.onModal = nullptr;
        EXPECT_FALSE(switchOffered);
        EXPECT_TRUE(leader->state().running);

        TformMain& aborting = c.guestAborts ? *guest : *leader;
        TformMain& other = c.guestAborts ? *leader : *guest;
        robot.answer = zorbel::MessageAnswer::Yes;
        if (c.endedBySignal) {
            aborting.RequestEnd();
            aborting.RunActionTick();
            EXPECT_FALSE(aborting.isVisible());
            EXPECT_FALSE(robot.sawMessage(
                QStringLiteral("Sind Sie sicher, dass Sie das laufende Spiel\rabbrechen wollen?")));
        } else {
            aborting.AbortOrQuit();
        }
        EXPECT_FALSE(aborting.state().running);
        ASSERT_TRUE(playUntil({}, [&] { return !other.state().running; }));
        EXPECT_TRUE(robot.sawMessage(c.messageOnOtherSide));
        for (TformMain* window : {leader.get(), guest.get()}) {
            EXPECT_EQ(window->state().netMode, zorbel::NetMode::Local);
            EXPECT_TRUE(joinOffered(*window));
        }
    }
}

} // namespace
