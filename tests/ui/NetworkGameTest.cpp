#include "game/core/Dice.h"
#include "game/display/BoardView.h"
#include "game/net/NetGame.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "tests/ui/UiTestSupport.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

constexpr int kWaitMilliseconds = 10000;

// Runs both windows' action ticks with the events between them until the condition holds.
bool playUntil(std::initializer_list<zorbel::ui::MainWindow*> windows,
               const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
            for (zorbel::ui::MainWindow* window : windows)
                window->runActionTick();
            return condition();
        },
        kWaitMilliseconds);
}

bool statusShows(zorbel::ui::dialogs::JoinDialog& join, const QString& line) {
    return !join.statusList()->findItems(line, Qt::MatchExactly).isEmpty();
}

// The join command as the file menu offers it when it opens.
bool joinOffered(zorbel::ui::MainWindow& window) {
    QMenu* file = window.menuBar()->actions().at(0)->menu();
    emit file->aboutToShow();
    return window.joinAction()->isEnabled();
}

// A leader window and a joining window in one program, talking over loopback.
class NetworkGameTest : public ::testing::Test {
protected:
    // Rejoin tokens stay with the test.
    void SetUp() override {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        makeWindows(false);
    }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }

    // The leader shows its pauses and animations at their pace, or at once.
    void makeWindows(bool leaderPaced) {
        leader_ = makeWindow(7, leaderPaced);
        guest_ = makeWindow(8);
        leader_->newGameDialog()->findChild<zorbel::ui::dialogs::NetworkPanel*>()->setListeningPort(
            0);
    }

    // The guest asks for a seat, the leader seats it as player 2 beside a computer player 1
    // and starts; play begins once the guest has every picture.
    void startNetworkGame() {
        robot_.onModal = [this](QWidget* dialog) {
            auto* newGame = qobject_cast<zorbel::ui::dialogs::NewGameDialog*>(dialog);
            if (newGame)
                seatGuestAndStart(*newGame);
            return true;
        };
        leader_->newGame();
        robot_.onModal = nullptr;
        ASSERT_TRUE(playUntil({leader_.get(), guest_.get()}, [this] {
            return leader_->state().running && guest_->state().running;
        }));
    }

    void seatGuestAndStart(zorbel::ui::dialogs::NewGameDialog& newGame) {
        newGame.networkSwitch()->click();
        ASSERT_EQ(newGame.dialogLayout(), zorbel::ui::dialogs::NewGameDialog::Layout::Network);
        zorbel::ui::dialogs::JoinDialog& join = *guest_->joinDialog();
        join.setLeaderPort(leader_->net().listeningPort());
        guest_->showJoin();
        join.nameField()->setText(QStringLiteral("Gast"));
        join.addressField()->setText(QStringLiteral("127.0.0.1"));
        join.sendButton()->click();

        auto* panel = newGame.findChild<zorbel::ui::dialogs::NetworkPanel*>();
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

        zorbel::ui::dialogs::NewGameSeat* first = newGame.seat(1);
        first->tick()->setChecked(true);
        first->nameField()->setText(QStringLiteral("Rechner"));
        first->computer()->setChecked(true);
        newGame.shuffleSwitch()->setChecked(false);
        newGame.variantList()->setCurrentRow(0);
        findButton(&newGame, QStringLiteral("Starten!"))->click();
    }

    QTemporaryDir runtime_;
    Robot robot_;
    std::unique_ptr<zorbel::ui::MainWindow> leader_;
    std::unique_ptr<zorbel::ui::MainWindow> guest_;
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
        robot_.messages.clear();
        startNetworkGame();
        if (HasFatalFailure())
            return;

        const zorbel::core::GameState& seen = guest_->state();
        EXPECT_TRUE(guest_->net().playing() && !guest_->net().leading());
        EXPECT_TRUE(leader_->net().playing() && leader_->net().leading());
        ASSERT_EQ(seen.playerCount, 2);
        EXPECT_EQ(seen.players[1].name, "Rechner");
        EXPECT_EQ(seen.players[2].name, "Gast");
        EXPECT_EQ(guest_->net().localSeat(), 2);
        EXPECT_TRUE(leader_->state().players[2].isRemote);
        EXPECT_FALSE(guest_->joinDialog()->isVisible());

        // The computer's first roll needs the guest's turn acknowledgement and reaches the guest.
        EXPECT_TRUE(playUntil({leader_.get(), guest_.get()}, [&] {
            return leader_->state().dice != 0 && seen.dice == leader_->state().dice;
        }));

        // No second network game while this one runs.
        EXPECT_FALSE(joinOffered(*guest_));
        EXPECT_FALSE(joinOffered(*leader_));
        bool switchOffered = true;
        robot_.onModal = [&](QWidget* dialog) {
            if (auto* newGame = qobject_cast<zorbel::ui::dialogs::NewGameDialog*>(dialog)) {
                switchOffered = newGame->networkSwitch()->isEnabled();
                EXPECT_EQ(newGame->dialogLayout(),
                          zorbel::ui::dialogs::NewGameDialog::Layout::Local);
            }
            return false;
        };
        leader_->newGame();
        robot_.onModal = nullptr;
        EXPECT_FALSE(switchOffered);
        EXPECT_TRUE(leader_->state().running);

        zorbel::ui::MainWindow& aborting = c.guestAborts ? *guest_ : *leader_;
        zorbel::ui::MainWindow& other = c.guestAborts ? *leader_ : *guest_;
        robot_.answer = zorbel::core::MessageAnswer::Yes;
        if (c.endedBySignal) {
            aborting.requestEnd();
            aborting.runActionTick();
            EXPECT_FALSE(aborting.isVisible());
            EXPECT_FALSE(robot_.sawMessage(
                QStringLiteral("Sind Sie sicher, dass Sie das laufende Spiel\rabbrechen wollen?")));
        } else {
            aborting.abortOrQuit();
        }
        EXPECT_FALSE(aborting.state().running);
        ASSERT_TRUE(playUntil({}, [&] { return !other.state().running; }));
        EXPECT_TRUE(robot_.sawMessage(c.messageOnOtherSide));
        for (zorbel::ui::MainWindow* window : {leader_.get(), guest_.get()}) {
            EXPECT_FALSE(window->net().playing());
            EXPECT_TRUE(joinOffered(*window));
        }
    }
}

// The guest's report that it has shown the computer's roll arrives while the leader still
// shows that roll: it waits until the leader's session is done showing, and the game goes on.
TEST_F(NetworkGameTest, MessagesThatComeWhileTheSessionShowsSomethingWaitForIt) {
    makeWindows(true);
    startNetworkGame();
    if (HasFatalFailure())
        return;
    const zorbel::core::GameState& state = leader_->state();
    bool held = false;
    ASSERT_TRUE(playUntil({leader_.get(), guest_.get()}, [&] {
        held = leader_->session().busy() && state.currentPlayer == 1 && state.dice != 0 &&
               leader_->net().waitingMessages() > 0;
        return held;
    }));
    EXPECT_FALSE(leader_->net().sync().hasReached(2, zorbel::core::SyncPoint::RollShown))
        << "not taken while the leader shows its roll";

    // The roll is decided on both copies and the game goes on.
    const auto wentOn = [](const zorbel::core::GameState& copy) {
        return copy.rollAttempt > 0 || copy.moveCounter > 0 || copy.currentPlayer != 1;
    };
    EXPECT_TRUE(playUntil({leader_.get(), guest_.get()},
                          [&] { return wentOn(state) && wentOn(guest_->state()); }));
}

// After an aborted network game the new-game dialog no longer offers the seats of the copies
// that have gone.
TEST_F(NetworkGameTest, AfterAnAbortTheSeatsOfGoneCopiesAreFree) {
    startNetworkGame();
    if (HasFatalFailure())
        return;
    robot_.answer = zorbel::core::MessageAnswer::Yes;
    leader_->abortOrQuit();
    ASSERT_TRUE(playUntil({}, [&] { return !guest_->state().running; }));
    bool seatFree = false;
    robot_.onModal = [&](QWidget* dialog) {
        if (auto* newGame = qobject_cast<zorbel::ui::dialogs::NewGameDialog*>(dialog))
            seatFree = !newGame->seat(2)->isActive() && !newGame->seat(2)->isNetworkSeat();
        return false;
    };
    leader_->newGame();
    robot_.onModal = nullptr;
    EXPECT_TRUE(seatFree);
}

// Loading a saved game during a network game ends the network game as an abort does, and the
// loaded game is played on this copy alone.
TEST_F(NetworkGameTest, LoadingAGameEndsTheNetworkGameFirst) {
    QTemporaryDir folder;
    robot_.filePath = folder.filePath(QStringLiteral("netzspiel.grs"));
    for (const bool guestLoads : {true, false}) {
        SCOPED_TRACE(guestLoads ? "guest loads" : "leader loads");
        robot_.messages.clear();
        startNetworkGame();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(leader_->saveGame());
        zorbel::ui::MainWindow& loading = guestLoads ? *guest_ : *leader_;
        zorbel::ui::MainWindow& other = guestLoads ? *leader_ : *guest_;
        ASSERT_TRUE(loading.loadGame());
        ASSERT_TRUE(playUntil({}, [&] { return !other.state().running; }));
        EXPECT_TRUE(robot_.sawMessage(
            guestLoads
                ? QStringLiteral("Spieler 2 hat das Spiel abgebrochen.")
                : QStringLiteral(
                      "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.")));

        const zorbel::core::GameState& loaded = loading.state();
        EXPECT_TRUE(loaded.running);
        EXPECT_FALSE(loading.net().playing());
        EXPECT_FALSE(loading.session().sync().networked());
        for (const zorbel::core::PlayerSlot& slot : loaded.players)
            EXPECT_FALSE(slot.isRemote);
        // The computer seat rolls on this copy without waiting for anyone.
        EXPECT_TRUE(playUntil({&loading}, [&] { return loaded.dice != 0; }));
        robot_.answer = zorbel::core::MessageAnswer::Yes;
        loading.abortOrQuit();
    }
}

// The guest's window goes away mid-game: the leader's status line and the guest's seat panel
// say so and count down, and the leader hands the seat to the computer from the file menu.
TEST_F(NetworkGameTest, TheLeaderSeesTheGuestGoAndHandsItsSeatToTheComputer) {
    startNetworkGame();
    if (HasFatalFailure())
        return;
    guest_.reset();
    zorbel::ui::SeatPanel* panel = leader_->seatPanel(2);
    ASSERT_TRUE(playUntil({leader_.get()}, [&] { return !panel->awayNote().isEmpty(); }));
    EXPECT_EQ(leader_->statusText(), QStringLiteral("Gast ist nicht mehr verbunden."));
    EXPECT_EQ(panel->awayNote(), QStringLiteral("nicht mehr verbunden (60 s)"));
    QMenu* file = leader_->menuBar()->actions().at(0)->menu();
    emit file->aboutToShow();
    ASSERT_TRUE(leader_->handOverAction()->isEnabled());
    leader_->handOverAction()->trigger();
    EXPECT_EQ(leader_->statusText(), QStringLiteral("Der Computer spielt jetzt für Gast."));
    EXPECT_TRUE(panel->awayNote().isEmpty());
    EXPECT_TRUE(panel->computerMarkShown());
    EXPECT_FALSE(panel->remoteMarkShown());
    emit file->aboutToShow();
    EXPECT_FALSE(leader_->handOverAction()->isEnabled());
    // The computer plays the guest's turn on the leader.
    const zorbel::core::GameState& state = leader_->state();
    ASSERT_TRUE(playUntil({leader_.get()}, [&] { return state.currentPlayer == 2; }));
    EXPECT_TRUE(playUntil({leader_.get()}, [&] { return state.currentPlayer != 2; }));
}

// The leader's window goes away: the guest says so and offers to keep the game as it stood, as
// a saved game that plays on here.
TEST_F(NetworkGameTest, TheGuestThatLostItsLeaderMaySaveTheGame) {
    QTemporaryDir folder;
    robot_.filePath = folder.filePath(QStringLiteral("verloren.grs"));
    robot_.answer = zorbel::core::MessageAnswer::Yes;
    startNetworkGame();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(
        playUntil({leader_.get(), guest_.get()}, [&] { return guest_->state().dice != 0; }));
    const auto figures = guest_->state().players[1].figures;
    leader_.reset();
    const QString question =
        QStringLiteral("Die Verbindung zum Spielleiter ist abgebrochen.\rMöchten Sie das Spiel, "
                       "so wie es jetzt steht, speichern?");
    ASSERT_TRUE(playUntil({guest_.get()}, [&] { return robot_.sawMessage(question); }));
    EXPECT_EQ(guest_->statusText(),
              QStringLiteral("Die Verbindung zum Spielleiter ist abgebrochen."));
    EXPECT_FALSE(guest_->state().running);
    EXPECT_FALSE(guest_->net().playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(robot_.filePath); }, kWaitMilliseconds));
    ASSERT_TRUE(guest_->loadGame());
    EXPECT_TRUE(guest_->state().running);
    EXPECT_EQ(guest_->state().players[1].figures, figures);
    EXPECT_EQ(guest_->state().players[2].name, "Gast");
    robot_.answer = zorbel::core::MessageAnswer::Yes;
    guest_->abortOrQuit();
}

// A guest whose program ended mid-game starts again and finds "Zurück ins laufende Spiel" in
// the join dialog: it takes its seat again in the game as it stands.
TEST_F(NetworkGameTest, AGuestComesBackIntoTheGameFromTheJoinDialog) {
    startNetworkGame();
    if (HasFatalFailure())
        return;
    guest_.reset();
    ASSERT_TRUE(playUntil({leader_.get()}, [&] { return leader_->net().secondsAway(2) != 0; }));

    guest_ = makeWindow(9);
    guest_->letComputerPlayHumanSeats(true);
    zorbel::ui::dialogs::JoinDialog& join = *guest_->joinDialog();
    join.setLeaderPort(leader_->net().listeningPort());
    guest_->showJoin();
    join.nameField()->setText(QStringLiteral("Gast"));
    join.addressField()->setText(QStringLiteral("127.0.0.1"));
    ASSERT_FALSE(join.rejoinButton()->isHidden());
    EXPECT_TRUE(join.rejoinButton()->isDefault());
    join.rejoinButton()->click();
    ASSERT_TRUE(playUntil({leader_.get(), guest_.get()}, [&] {
        return guest_->net().playing() && leader_->net().secondsAway(2) == 0;
    }));
    EXPECT_EQ(guest_->net().localSeat(), 2);
    EXPECT_EQ(leader_->statusText(), QStringLiteral("Gast ist wieder verbunden."));
    EXPECT_FALSE(guest_->joinDialog()->isVisible());
    const zorbel::core::GameState& lead = leader_->state();
    const int before = lead.moveCounter;
    EXPECT_TRUE(playUntil({leader_.get(), guest_.get()}, [&] {
        return lead.moveCounter > before && guest_->state().moveCounter == lead.moveCounter;
    })) << "moves reach the guest again";
}

// A new game started while a network game runs replaces it for everyone, as an abort does.
TEST_F(NetworkGameTest, ANewGameDuringANetworkGameEndsItForTheOthersToo) {
    for (const bool guestStarts : {true, false}) {
        SCOPED_TRACE(guestStarts ? "guest starts" : "leader starts");
        robot_.messages.clear();
        startNetworkGame();
        if (HasFatalFailure())
            return;
        zorbel::ui::MainWindow& starting = guestStarts ? *guest_ : *leader_;
        zorbel::ui::MainWindow& other = guestStarts ? *leader_ : *guest_;
        robot_.answer = zorbel::core::MessageAnswer::Yes;
        robot_.onModal = [](QWidget* dialog) {
            auto* newGame = qobject_cast<zorbel::ui::dialogs::NewGameDialog*>(dialog);
            if (!newGame)
                return false;
            zorbel::ui::dialogs::NewGameSeat* first = newGame->seat(1);
            first->tick()->setChecked(true);
            first->nameField()->setText(QStringLiteral("Allein"));
            first->computer()->setChecked(true);
            findButton(newGame, QStringLiteral("Starten!"))->click();
            return true;
        };
        starting.newGame();
        robot_.onModal = nullptr;
        EXPECT_TRUE(starting.state().running);
        EXPECT_FALSE(starting.net().playing());
        ASSERT_TRUE(playUntil({}, [&] { return !other.state().running; }))
            << "the other copy is told";
        EXPECT_TRUE(robot_.sawMessage(
            guestStarts
                ? QStringLiteral("Spieler 2 hat das Spiel abgebrochen.")
                : QStringLiteral(
                      "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.")));
        robot_.answer = zorbel::core::MessageAnswer::Yes;
        starting.abortOrQuit();
    }
}

} // namespace
