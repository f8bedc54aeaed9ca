/*
 * Runs a leading and a joining copy of the game in one process, connected over loopback, and
 * checks that their dialogs follow the protocol. Most cases switch the leader to the network
 * layout, send a request from the join dialog, seat it and then undo that in some way. What a copy
 * does itself shows at once, but what the other copy learns comes as a message, so such checks
 * wait with runUntil, which keeps the event loop going. Cases that need the new-game dialog to be
 * modal do their work inside whenModal.
 */
#include "game/store/DialogMemory.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/NetDialogTestSupport.h"
#include "tests/net/NetTestSupport.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString kSeatedAsThree =
    QStringLiteral("Der Spielleiter hat Ihnen die Spielernummer 3 gegeben.");
const QString kUnseated = QStringLiteral("Der Spielleiter hat Sie aus der Spielerliste entfernt.");

// A leader with the new-game dialog and its network panel, and a joining copy with its join
// dialog, in one process on loopback.
class NetworkDialogsTest : public FreshDialogTest {
protected:
    // Reports from each copy reach a dialog only after the two set calls, so they come before any
    // request. Port 0 asks the system for a free port.
    void SetUp() override {
        FreshDialogTest::SetUp();
        cache_.load(folder_.filePath(QStringLiteral("bildcache.txt")));
        panel_.setListeningPort(0);
        leader_.setNetworkPanel(&panel_);
        joining_.setJoinDialog(&join_);
    }

    // The same button leads both ways, so a second call returns to the local layout and ends the
    // listening.
    void switchLayout() { clickButton(newGame_, "networkSwitch"); }

    // Switches the leader to the network layout and sends a request as `name`.
    void requestAs(const QString& name) {
        // The ASSERTs here leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well. The port can be read only after the switch, once the leader listens.
        switchLayout();
        ASSERT_TRUE(leader_.net.isListening());
        join_.setLeaderPort(leader_.net.listeningPort());
        join_.showJoin();
        join_.nameField()->setText(name);
        join_.addressField()->setText(QStringLiteral("127.0.0.1"));
        clickButton(join_, "sendButton");
        ASSERT_TRUE(join_.isJoining());
        // The leader answers the picture with "wait": by then it has name and picture.
        ASSERT_TRUE(runUntil([&] {
            return panel_.requestList()->topLevelItemCount() == 1 &&
                   hasStatus(QStringLiteral("Warten auf Spielleiter..."));
        }));
    }

    void seatFirstRequest(int seat) {
        // The seat buttons work on the selected request and are disabled without one, so the first
        // row is selected before the click.
        panel_.requestList()->setCurrentItem(panel_.requestList()->topLevelItem(0));
        panel_.seatButton(seat)->click();
    }

    bool hasStatus(const QString& line) const {
        // Searches the whole list, not just its last line, so an older line with the same text is
        // found too.
        return !join_.statusList()->findItems(line, Qt::MatchExactly).isEmpty();
    }

    // Members are built in this order and destroyed in reverse: the dialogs hold references to the
    // cache and to the copies' net, so they have to come after them.
    zorbel::store::PlayerPictureIndex cache_;
    NetCopy leader_{1};
    NetCopy joining_{2};
    zorbel::ui::dialogs::NewGameDialog newGame_{cache_};
    zorbel::ui::dialogs::NetworkPanel panel_{newGame_, leader_.net};
    zorbel::ui::dialogs::JoinDialog join_{cache_, joining_.net};
};

TEST_F(NetworkDialogsTest, LayoutSwitchStartsAndStopsListening) {
    auto* switchButton = newGame_.findChild<widgets::Button*>(QStringLiteral("networkSwitch"));
    ASSERT_NE(switchButton, nullptr);
    EXPECT_TRUE(switchButton->isEnabled());

    switchLayout();
    EXPECT_TRUE(leader_.net.isListening());
    // Port 0 was only the request; the port reported is the one the system assigned.
    EXPECT_NE(leader_.net.listeningPort(), 0);
    EXPECT_TRUE(leader_.net.leading());
    EXPECT_EQ(newGame_.width(), zorbel::ui::dialogs::NewGameDialog::kNetworkWidth);
    EXPECT_FALSE(panel_.isHidden());
    EXPECT_EQ(switchButton->text(), QStringLiteral("<<< Lokales Spiel"));

    switchLayout();
    EXPECT_FALSE(leader_.net.isListening());
    EXPECT_FALSE(leader_.net.leading());
    EXPECT_EQ(newGame_.width(), zorbel::ui::dialogs::NewGameDialog::kLocalWidth);
    EXPECT_TRUE(panel_.isHidden());

    // "Abbruch" in the network layout switches the listener off too.
    bool listeningInside = false;
    whenModal([&](QWidget&) {
        switchLayout();
        // Noted while the dialog is open, because the listener is off again afterwards. Without
        // it, a listener that never started would look the same as one that was stopped.
        listeningInside = leader_.net.isListening();
        clickButton(newGame_, "cancelButton");
    });
    // False means that the dialog was left without starting a game.
    EXPECT_FALSE(newGame_.showNewGame());
    EXPECT_TRUE(listeningInside);
    EXPECT_FALSE(leader_.net.isListening());

    // So does the title bar's close button.
    whenModal([&](QWidget&) {
        switchLayout();
        listeningInside = leader_.net.isListening();
        newGame_.close();
    });
    EXPECT_FALSE(newGame_.showNewGame());
    EXPECT_TRUE(listeningInside);
    EXPECT_FALSE(leader_.net.isListening());
}

TEST_F(NetworkDialogsTest, ATakenPortKeepsTheLocalLayout) {
    NetCopy other{3};
    // The other copy takes a free port first, and the leader is then told to use the same one, so
    // its attempt to listen must fail.
    ASSERT_TRUE(other.net.startListening(0));
    panel_.setListeningPort(other.net.listeningPort());
    switchLayout();
    EXPECT_FALSE(leader_.net.isListening());
    EXPECT_EQ(newGame_.dialogLayout(), zorbel::ui::dialogs::NewGameDialog::Layout::Local);
    EXPECT_EQ(newGame_.width(), zorbel::ui::dialogs::NewGameDialog::kLocalWidth);
    // The failure is reported through the leader's own notice, where first is the text and second
    // the caption.
    ASSERT_EQ(leader_.notices.size(), 1u);
    EXPECT_EQ(leader_.notices[0].first, "socket-fehler bei bind");
}

TEST_F(NetworkDialogsTest, RequestIsListedSeatedAndUnseatedWithItsPicture) {
    const QString picturePath = writePicture(QStringLiteral("anna.bmp"), {80, 60}, Qt::red);
    // Stored before the request is sent, so that typing the name is enough to find the picture.
    ASSERT_TRUE(cache_.remember(QStringLiteral("Anna"), picturePath));
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    EXPECT_TRUE(join_.hasRealPicture()); // the known name brought its picture at once

    const QTreeWidgetItem* row = panel_.requestList()->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(row->text(1), QStringLiteral("Anna"));
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_FALSE(panel_.seatButton(seat)->isEnabled()) << "nothing selected yet";

    // Seating moves the request from the list to the seat. The name field is locked, because the
    // name now belongs to the other copy.
    seatFirstRequest(3);
    zorbel::ui::dialogs::NewGameSeat* column = newGame_.seat(3);
    EXPECT_TRUE(column->isActive());
    EXPECT_TRUE(column->isNetworkSeat());
    EXPECT_EQ(column->name(), QStringLiteral("Anna"));
    EXPECT_FALSE(column->nameField()->isEnabled());
    EXPECT_FALSE(column->computer()->isChecked());
    EXPECT_TRUE(column->hasRealPicture());
    EXPECT_EQ(panel_.requestList()->topLevelItemCount(), 0);
    // The seated request was the selected one, and with it gone there is nothing left to seat.
    EXPECT_FALSE(panel_.seatButton(1)->isEnabled());
    // The leader's dialog has changed already, but the joining copy learns its seat number only
    // from a message.
    ASSERT_TRUE(runUntil([&] { return hasStatus(kSeatedAsThree); }));
    EXPECT_EQ(joining_.net.localSeat(), 3);

    // Unticking the seat sends 52; the copy sends its name again and waits in the list.
    QTest::mouseClick(column->tick(), Qt::LeftButton);
    EXPECT_FALSE(column->isNetworkSeat());
    EXPECT_TRUE(column->nameField()->isEnabled());
    ASSERT_TRUE(runUntil(
        [&] { return hasStatus(kUnseated) && panel_.requestList()->topLevelItemCount() == 1; }));
    // 0 means that no request holds this seat.
    EXPECT_EQ(leader_.net.dialogSeatRequest(3), 0);
}

// The join dialog takes the leader's host name or address, IPv4 or IPv6, with or without port;
// the request list shows each copy's address as people write it, in full as its tooltip.
TEST_F(NetworkDialogsTest, TheLeaderIsFoundByNameOrAddressAndEachCopyListedReadably) {
    if (!zorbel::testing::hasIpv6Loopback())
        GTEST_SKIP() << "this system has no IPv6";
    switchLayout();
    ASSERT_TRUE(leader_.net.isListening());
    const QString port = QString::number(leader_.net.listeningPort());
    // The system may resolve "localhost" to either loopback address, so both are accepted in the
    // list for it.
    const struct {
        QString typed;
        QStringList listed; // what the leader may show
    } cases[] = {
        {QStringLiteral("127.0.0.1"), {QStringLiteral("127.0.0.1")}},
        {QStringLiteral("::1"), {QStringLiteral("::1")}},
        {QStringLiteral("localhost"), {QStringLiteral("127.0.0.1"), QStringLiteral("::1")}},
        {QStringLiteral("[::1]:") + port, {QStringLiteral("::1")}},
        {QStringLiteral("localhost:") + port, {QStringLiteral("127.0.0.1"), QStringLiteral("::1")}},
    };
    // For the entries that carry a port, the join dialog's own port is set to 1, so a connection
    // shows that the typed port was used.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Only an address without port goes to the leader's port.
        join_.setLeaderPort(c.typed.endsWith(port) ? 1 : leader_.net.listeningPort());
        join_.showJoin();
        join_.nameField()->setText(QStringLiteral("Anna"));
        join_.addressField()->setText(c.typed);
        clickButton(join_, "sendButton");
        ASSERT_TRUE(runUntil([&] {
            return panel_.requestList()->topLevelItemCount() == 1 &&
                   hasStatus(QStringLiteral("Warten auf Spielleiter..."));
        }));
        const QTreeWidgetItem* row = panel_.requestList()->topLevelItem(0);
        EXPECT_TRUE(c.listed.contains(row->text(0))) << row->text(0).toStdString();
        EXPECT_EQ(row->toolTip(0), row->text(0));
        EXPECT_TRUE(boxes_.boxes.empty());
        // Withdraws the request before the next round, which again waits for exactly one entry in
        // the list.
        clickButton(join_, "cancelButton");
        ASSERT_TRUE(runUntil([&] { return panel_.requestList()->topLevelItemCount() == 0; }));
    }
}

// An address that cannot be one is refused at once, quoted in the box, and nothing is sent.
TEST_F(NetworkDialogsTest, AMistypedAddressIsRefusedBeforeAnythingIsSent) {
    join_.showJoin();
    join_.nameField()->setText(QStringLiteral("Anna"));
    join_.addressField()->setText(QStringLiteral("[::1"));
    clickButton(join_, "sendButton");
    // Checked right after the click and without waiting, since the refusal needs no answer from
    // the network.
    EXPECT_FALSE(join_.isJoining());
    EXPECT_TRUE(join_.sendButton()->isEnabled());
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text,
              QStringLiteral("\"[::1\" ist keine gültige Adresse: die eckige Klammer wird nicht "
                             "geschlossen."));
    EXPECT_EQ(boxes_.boxes[0].caption, QStringLiteral("Verbindungsfehler"));
    EXPECT_EQ(boxes_.boxes[0].icon, zorbel::core::MessageIcon::Error);
    EXPECT_EQ(join_.statusList()->count(), 0);
}

TEST_F(NetworkDialogsTest, SeatingAnotherRequestOnAnOccupiedSeatUnseatsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    seatFirstRequest(2);
    ASSERT_TRUE(runUntil([&] {
        return hasStatus(QStringLiteral("Der Spielleiter hat Ihnen die Spielernummer 2 gegeben."));
    }));
    // The second copy needs no join dialog; it sets its name and connects through the protocol
    // directly.
    NetCopy second{3};
    second.net.setOwnPlayer("Bert", nullptr);
    ASSERT_TRUE(second.net.join("127.0.0.1", leader_.net.listeningPort()));
    ASSERT_TRUE(runUntil([&] {
        // The leader keeps seated requests too: the list shows only Bert while requests() holds
        // both. His name is awaited because it arrives after the connection and the seat is to
        // show it.
        return panel_.requestList()->topLevelItemCount() == 1 &&
               leader_.net.requests().size() == 2 && !leader_.net.requests()[1].name.empty();
    }));
    seatFirstRequest(2);
    EXPECT_EQ(newGame_.seat(2)->name(), QStringLiteral("Bert"));
    ASSERT_TRUE(runUntil([&] { return hasStatus(kUnseated); }));
    // The seat now belongs to request 2, the later of the two, and no longer to Anna's.
    EXPECT_EQ(leader_.net.dialogSeatRequest(2), 2);
}

TEST_F(NetworkDialogsTest, CancelWithdrawsTheRequestAndFreesItsSeat) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    // Read while the request is still pending: name and address are remembered on sending, not
    // only when a game starts.
    const zorbel::store::JoinMemory memory =
        zorbel::store::readJoinMemory(zorbel::store::SettingsStore());
    EXPECT_EQ(memory.playerName, QStringLiteral("Anna"));
    EXPECT_EQ(memory.leaderAddress, QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(join_.sendButton()->isEnabled());
    seatFirstRequest(2);
    ASSERT_TRUE(runUntil([&] { return joining_.net.localSeat() == 2; }));

    // The joining side is reset at once, so its checks need no waiting. The leader frees the seat
    // only when the message arrives.
    clickButton(join_, "cancelButton");
    EXPECT_FALSE(join_.isJoining());
    EXPECT_TRUE(join_.sendButton()->isEnabled());
    EXPECT_FALSE(join_.isVisible());
    EXPECT_FALSE(joining_.net.playing());
    ASSERT_TRUE(runUntil([&] { return !newGame_.seat(2)->isActive(); }));
    EXPECT_EQ(leader_.net.dialogSeatRequest(2), 0);
    EXPECT_EQ(panel_.requestList()->topLevelItemCount(), 0);
}

// A seated copy that goes without a word frees its seat; a network seat whose copy is gone
// when "Starten!" is pressed stops the start with a notice, and the seat is freed.
TEST_F(NetworkDialogsTest, SeatsOfCopiesThatAreGoneAreFreed) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    seatFirstRequest(3);
    ASSERT_TRUE(runUntil([&] { return hasStatus(kSeatedAsThree); }));
    joining_.net.abort(); // the copy is closed: nobody says goodbye in the dialog's terms
    // The leader has to notice the lost connection by itself, so this takes some turns of the
    // event loop.
    ASSERT_TRUE(runUntil([&] { return !newGame_.seat(3)->isActive(); }));
    EXPECT_EQ(leader_.net.dialogSeatRequest(3), 0);

    NetCopy second{3};
    second.net.setOwnPlayer("Bert", nullptr);
    // Starts as true, so that the check at the end also fails if the steps inside the dialog stop
    // early.
    bool started = true;
    whenModal([&](QWidget&) {
        ASSERT_TRUE(second.net.join("127.0.0.1", leader_.net.listeningPort()));
        ASSERT_TRUE(runUntil([&] { return panel_.requestList()->topLevelItemCount() == 1; }));
        seatFirstRequest(2);
        ASSERT_TRUE(runUntil([&] { return second.net.localSeat() == 2; }));
        // No runUntil stands between this and the click on start, so the dialog still shows the
        // seat as taken when the start is tried.
        leader_.net.stopListening(); // every copy is gone at once
        clickButton(newGame_, "startButton");
        // A dialog that is still visible after the click has refused to start. It is then
        // cancelled, so showNewGame returns false.
        started = !newGame_.isVisible();
        clickButton(newGame_, "cancelButton");
    });
    EXPECT_FALSE(newGame_.showNewGame());
    EXPECT_FALSE(started);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text,
              QStringLiteral("Der Netzwerkspieler Bert ist nicht mehr verbunden!\r"
                             "Sein Platz wird freigegeben."));
    EXPECT_EQ(boxes_.boxes[0].caption, QStringLiteral("Hinweis"));
    EXPECT_FALSE(newGame_.seat(2)->isActive());
}

TEST_F(NetworkDialogsTest, SwitchingBackToLocalUnseatsTheNetworkPlayers) {
    ASSERT_NO_FATAL_FAILURE(requestAs(QStringLiteral("Anna")));
    seatFirstRequest(1);
    // The second press goes back to the local layout. It stops the listener, and both the seat and
    // the request list are emptied without waiting for the other copy.
    switchLayout();
    EXPECT_FALSE(leader_.net.isListening());
    EXPECT_FALSE(newGame_.seat(1)->isActive());
    EXPECT_FALSE(newGame_.seat(1)->isNetworkSeat());
    EXPECT_EQ(panel_.requestList()->topLevelItemCount(), 0);
}

TEST_F(NetworkDialogsTest, AFailedConnectLeavesTheJoinDialogUsable) {
    // A port that was free a moment ago: nobody listens on it any more.
    ASSERT_TRUE(leader_.net.startListening(0));
    // The port has to be read before the listening stops. After that a connection to it finds
    // nobody.
    const std::uint16_t port = leader_.net.listeningPort();
    leader_.net.stopListening();
    join_.setLeaderPort(port);
    join_.showJoin();
    join_.nameField()->setText(QStringLiteral("Anna"));
    join_.addressField()->setText(QStringLiteral("127.0.0.1"));
    clickButton(join_, "sendButton");
    // The attempt runs on after the click, so its failure is awaited; the dialog then leaves the
    // joining state by itself.
    ASSERT_TRUE(runUntil([&] { return !join_.isJoining(); }));
    EXPECT_TRUE(join_.sendButton()->isEnabled());
    EXPECT_FALSE(joining_.net.playing());
    // The failure is reported once, to the copy that tried to join.
    ASSERT_EQ(joining_.notices.size(), 1u);
    EXPECT_EQ(joining_.notices[0].second, "Verbindungsfehler");
}

} // namespace
