#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/NetDialogTestSupport.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/DialogMemory.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString seatedAsThree =
    QStringLiteral("Der Spielleiter hat Ihnen die Spielernummer 3 gegeben.");
const QString unseated = QStringLiteral("Der Spielleiter hat Sie aus der Spielerliste entfernt.");

// A leader with the new-game dialog and its network panel, and a joining copy with its join
// dialog, in one process on loopback.
class NetworkDialogsTest : public FreshDialogTest {
protected:
    void SetUp() override {
        FreshDialogTest::SetUp();
        cache.Load(folder.filePath(QStringLiteral("bildcache.txt")));
        panel.setListeningPort(0);
        leader.setNetworkPanel(&panel);
        joining.setJoinDialog(&join);
    }

    void switchLayout() { clickButton(newGame, "KoButton4"); }

    // Switches the leader to the network layout and sends a request as `name`.
    void requestAs(const QString& name) {
        switchLayout();
        ASSERT_TRUE(leader.net.IsListening());
        join.setLeaderPort(leader.net.ListeningPort());
        join.ShowJoin();
        join.nameField()->setText(name);
        join.addressField()->setText(QStringLiteral("127.0.0.1"));
        clickButton(join, "KoButton1");
        ASSERT_TRUE(join.isJoining());
        // The leader answers the picture with "wait": by then it has name and picture.
        ASSERT_TRUE(runUntil([&] {
            return panel.requestList()->topLevelItemCount() == 1 &&
                   hasStatus(QStringLiteral("Warten auf Spielleiter..."));
        }));
    }

    void seatFirstRequest(int seat) {
        panel.requestList()->setCurrentItem(panel.requestList()->topLevelItem(0));
        panel.seatButton(seat)->click();
    }

    bool hasStatus(const QString& line) const {
        return !join.statusList()->findItems(line, Qt::MatchExactly).isEmpty();
    }

    PlayerPictureIndex cache;
    NetCopy leader{1};
    NetCopy joining{2};
    NewGameDialog newGame{cache};
    NetworkPanel panel{newGame, leader.net};
    JoinDialog join{cache, joining.net};
};

TEST_F(NetworkDialogsTest, LayoutSwitchStartsAndStopsListening) {
    auto* switchButton = newGame.findChild<Button*>(QStringLiteral("KoButton4"));
    ASSERT_NE(switchButton, nullptr);
    EXPECT_TRUE(switchButton->isEnabled());

    switchLayout();
    EXPECT_TRUE(leader.net.IsListening());
    EXPECT_NE(leader.net.ListeningPort(), 0);
    EXPECT_EQ(leader.state.netMode, zorbel::NetMode::Leader);
    EXPECT_EQ(newGame.width(), NewGameDialog::networkWidth);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(switchButton->text(), QStringLiteral("<<< Lokales Spiel"));

    switchLayout();
    EXPECT_FALSE(leader.net.IsListening());
    EXPECT_EQ(leader.state.netMode, zorbel::NetMode::Local);
    EXPECT_EQ(newGame.width(), NewGameDialog::localWidth);
    EXPECT_TRUE(panel.isHidden());

    // "Abbruch" in the network layout switches the listener off too.
    bool listeningInside = false;
    whenModal([&](QWidget&) {
        switchLayout();
        listeningInside = leader.net.IsListening();
        clickButton(newGame, "KoButton2");
    });
    EXPECT_FALSE(newGame.ShowNewGame(false));
    EXPECT_TRUE(listeningInside);
    EXPECT_FALSE(leader.net.IsListening());

    // So does the title bar's close button.
    whenModal([&](QWidget&) {
        switchLayout();
        listeningInside = leader.net.IsListening();
        newGame.close();
    });
    EXPECT_FALSE(newGame.ShowNewGame(false));
    EXPECT_TRUE(listeningInside);
    EXPECT_FALSE(leader.net.IsListening());
}

TEST_F(NetworkDialogsTest, ATakenPortKeepsTheLocalLayout) {
    NetCopy other{3};
    ASSERT_TRUE(other.net.StartListening(0));
    panel.setListeningPort(other.net.ListeningPort());
    switchLayout();
    EXPECT_FALSE(leader.net.IsListening());
    EXPECT_EQ(newGame.dialogLayout(), NewGameDialog::Layout::Local);
    EXPECT_EQ(newGame.width(), NewGameDialog::localWidth);
    ASSERT_EQ(leader.host.messages.size(), 1u);
    EXPECT_EQ(leader.host.messages[0].text, "socket-fehler bei bind");
}

TEST_F(NetworkDialogsTest, RequestIsListedSeatedAndUnseatedWithItsPicture) {
    const QString picturePath = writePicture(QStringLiteral("anna.bmp"), {80, 60}, Qt::red);
    ASSERT_TRUE(cache.Remember(QStringLiteral("Anna"), picturePath));
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    EXPECT_TRUE(join.hasRealPicture()); // the known name brought its picture at once

    const QTreeWidgetItem* row = panel.requestList()->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(row->text(1), QStringLiteral("Anna"));
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_FALSE(panel.seatButton(seat)->isEnabled()) << "nothing selected yet";

    seatFirstRequest(3);
    NewGameSeat* column = newGame.seat(3);
    EXPECT_TRUE(column->isActive());
    EXPECT_TRUE(column->isNetworkSeat());
    EXPECT_EQ(column->name(), QStringLiteral("Anna"));
    EXPECT_FALSE(column->nameField()->isEnabled());
    EXPECT_FALSE(column->computer()->isChecked());
    EXPECT_TRUE(column->hasRealPicture());
    EXPECT_EQ(panel.requestList()->topLevelItemCount(), 0);
    EXPECT_FALSE(panel.seatButton(1)->isEnabled());
    ASSERT_TRUE(runUntil([&] { return hasStatus(seatedAsThree); }));
    EXPECT_EQ(joining.state.localSeat, 3);

    // Unticking the seat sends 52; the copy sends its name again and waits in the list.
    QTest::mouseClick(column->tick(), Qt::LeftButton);
    EXPECT_FALSE(column->isNetworkSeat());
    EXPECT_TRUE(column->nameField()->isEnabled());
    ASSERT_TRUE(runUntil(
        [&] { return hasStatus(unseated) && panel.requestList()->topLevelItemCount() == 1; }));
    EXPECT_EQ(leader.net.DialogSeatRequest(3), 0);
}

TEST_F(NetworkDialogsTest, SeatingAnotherRequestOnAnOccupiedSeatUnseatsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    seatFirstRequest(2);
    ASSERT_TRUE(runUntil([&] {
        return hasStatus(QStringLiteral("Der Spielleiter hat Ihnen die Spielernummer 2 gegeben."));
    }));
    NetCopy second{3};
    second.net.SetOwnPlayer("Bert", nullptr);
    ASSERT_TRUE(second.net.Join("127.0.0.1", leader.net.ListeningPort()));
    ASSERT_TRUE(runUntil([&] {
        return panel.requestList()->topLevelItemCount() == 1 && leader.net.Requests().size() == 2 &&
               !leader.net.Requests()[1].name.empty();
    }));
    seatFirstRequest(2);
    EXPECT_EQ(newGame.seat(2)->name(), QStringLiteral("Bert"));
    ASSERT_TRUE(runUntil([&] { return hasStatus(unseated); }));
    EXPECT_EQ(leader.net.DialogSeatRequest(2), 2);
}

TEST_F(NetworkDialogsTest, AbbruchWithdrawsTheRequestAndFreesItsSeat) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    const store::JoinMemory memory = store::readJoinMemory(store::SettingsStore());
    EXPECT_EQ(memory.playerName, QStringLiteral("Anna"));
    EXPECT_EQ(memory.leaderAddress, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(join.sendButton()->isEnabled());
    seatFirstRequest(2);
    ASSERT_TRUE(runUntil([&] { return joining.state.localSeat == 2; }));

    clickButton(join, "KoButton2");
    EXPECT_FALSE(join.isJoining());
    EXPECT_TRUE(join.sendButton()->isEnabled());
    EXPECT_FALSE(join.isVisible());
    EXPECT_EQ(joining.state.netMode, zorbel::NetMode::Local);
    ASSERT_TRUE(runUntil([&] { return !newGame.seat(2)->isActive(); }));
    EXPECT_EQ(leader.net.DialogSeatRequest(2), 0);
    EXPECT_EQ(panel.requestList()->topLevelItemCount(), 0);
}

// A seated copy that goes without a word frees its seat; a network seat whose copy is gone
// when "Starten!" is pressed stops the start with a notice, and the seat is freed.
TEST_F(NetworkDialogsTest, SeatsOfCopiesThatAreGoneAreFreed) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    seatFirstRequest(3);
    ASSERT_TRUE(runUntil([&] { return hasStatus(seatedAsThree); }));
    joining.net.Abort(); // the copy is closed: nobody says goodbye in the dialog's terms
    ASSERT_TRUE(runUntil([&] { return !newGame.seat(3)->isActive(); }));
    EXPECT_EQ(leader.net.DialogSeatRequest(3), 0);

    NetCopy second{3};
    second.net.SetOwnPlayer("Bert", nullptr);
    bool started = true;
    whenModal([&](QWidget&) {
        ASSERT_TRUE(second.net.Join("127.0.0.1", leader.net.ListeningPort()));
        ASSERT_TRUE(runUntil([&] { return panel.requestList()->topLevelItemCount() == 1; }));
        seatFirstRequest(2);
        ASSERT_TRUE(runUntil([&] { return second.state.localSeat == 2; }));
        leader.net.StopListening(); // every copy is gone at once
        clickButton(newGame, "KoButton1");
        started = !newGame.isVisible();
        clickButton(newGame, "KoButton2");
    });
    EXPECT_FALSE(newGame.ShowNewGame(false));
    EXPECT_FALSE(started);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("Der Netzwerkspieler Bert ist nicht mehr verbunden!\r"
                             "Sein Platz wird freigegeben."));
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Hinweis"));
    EXPECT_FALSE(newGame.seat(2)->isActive());
}

TEST_F(NetworkDialogsTest, SwitchingBackToLocalUnseatsTheNetworkPlayers) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    seatFirstRequest(1);
    switchLayout();
    EXPECT_FALSE(leader.net.IsListening());
    EXPECT_FALSE(newGame.seat(1)->isActive());
    EXPECT_FALSE(newGame.seat(1)->isNetworkSeat());
    EXPECT_EQ(panel.requestList()->topLevelItemCount(), 0);
}

TEST_F(NetworkDialogsTest, AFailedConnectLeavesTheJoinDialogUsable) {
    // A port that was free a moment ago: nobody listens on it any more.
    ASSERT_TRUE(leader.net.StartListening(0));
    const std::uint16_t port = leader.net.ListeningPort();
    leader.net.StopListening();
    join.setLeaderPort(port);
    join.ShowJoin();
    join.nameField()->setText(QStringLiteral("Anna"));
    join.addressField()->setText(QStringLiteral("127.0.0.1"));
    clickButton(join, "KoButton1");
    EXPECT_FALSE(join.isJoining());
    EXPECT_TRUE(join.sendButton()->isEnabled());
    EXPECT_EQ(joining.state.netMode, zorbel::NetMode::Local);
    ASSERT_EQ(joining.host.messages.size(), 1u);
    EXPECT_EQ(joining.host.messages[0].caption, "Verbindungsfehler");
}

} // namespace
