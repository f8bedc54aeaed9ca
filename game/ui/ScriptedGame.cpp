/*
 * Plays a game through the main window as the command-line options ask and logs its course to
 * stderr. After start(), a timer calls look() again and again, while leading or joining is queued
 * on the event loop. look() picks the next step from the window's state and a few flags: fill in
 * the new-game dialog, seat waiting copies, note a running game or report its end. When quitting
 * at the end is asked for, success and failure both lead to end(), which closes the window and
 * emits the status.
 */
#include "game/ui/ScriptedGame.h"

#include "game/net/LeaderAddress.h"
#include "game/net/NetGame.h"
#include "game/ui/Autoplay.h"
#include "game/ui/GameResult.h"
#include "game/ui/MainWindow.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QListWidget>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace zorbel::ui {

namespace {

bool anyRemoteSeat(const CommandLine& options) {
    return std::any_of(options.seats.begin(), options.seats.end(), [](const SeatOption& seat) {
        return seat.kind == SeatOption::Kind::Remote;
    });
}

// Matches the visible text exactly, so renaming a button means changing its caller too. Null when
// none matches.
widgets::Button* buttonWithCaption(QWidget* dialog, const QString& caption) {
    for (widgets::Button* button : dialog->findChildren<widgets::Button*>()) {
        if (button->caption() == caption)
            return button;
    }
    return nullptr;
}

} // namespace

ScriptedGame::ScriptedGame(MainWindow& window, CommandLine options)
    : window_(window)
    , options_(std::move(options)) {
    const bool active = options_.drivesGame() || options_.autoplay ||
                        !options_.resultFile.isEmpty() || options_.quitAtEnd;
    if (!active)
        return;
    // A started clock also marks the object as active: start() and the destructor look at it.
    // log() reads it, so it starts before the first connection.
    clock_.start();
    connect(&window_, &MainWindow::statusShown, this,
            [this](const QString& text) { log(QStringLiteral("Status: ") + text); });
    connect(&window_, &MainWindow::rolledHere, this, [this](int seat, int value) {
        log(QStringLiteral("Wurf: %1 würfelt %2").arg(seatName(seat)).arg(value));
    });
    connect(&window_, &MainWindow::dieShown, this, [this](int seat, int value) {
        log(QStringLiteral("Würfel: %1 hat %2").arg(seatName(seat)).arg(value));
    });
    connect(window_.joinDialog()->statusList()->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    log(QStringLiteral("Anmeldung: ") +
                        window_.joinDialog()->statusList()->item(row)->text());
            });
    // Carriage returns break the lines of a box; turned into spaces, they keep the message on one
    // log line.
    dialogs::setMessageBoxListener([this](const QString& text, const QString& caption) {
        log(QStringLiteral("Meldung: ") + caption + QStringLiteral(": ") +
            QString(text).replace(u'\r', u' '));
    });
    connect(&window_, &MainWindow::leaderLost, this, [this] {
        // Cleared first, or the next look() would find the game gone and report it a second time
        // as aborted.
        gameSeen_ = false;
        fail(QStringLiteral("the connection to the game leader broke"));
    });
    if (options_.autoplay)
        autoplay_ = new Autoplay(window_);
    timer_.setInterval(kLookInterval);
    connect(&timer_, &QTimer::timeout, this, &ScriptedGame::look);
}

ScriptedGame::~ScriptedGame() {
    // The listener holds this object, so it must not outlive it. An inactive object set none and
    // leaves the present one alone.
    if (clock_.isValid())
        dialogs::setMessageBoxListener({});
}

void ScriptedGame::start() {
    if (!clock_.isValid())
        return;
    // Must be running before lead(), which stays inside the modal dialog until look() has done its
    // work there. If both are asked for, leading wins over joining.
    timer_.start();
    // The new-game dialog runs modally: the lead starts from the event loop, not from here.
    if (options_.lead)
        QTimer::singleShot(0, this, &ScriptedGame::lead);
    else if (!options_.joinHost.isEmpty())
        QTimer::singleShot(0, this, &ScriptedGame::join);
}

// --- Leading ----------------------------------------------------------------------------------

void ScriptedGame::lead() {
    // Returns once "Starten!" (or a failure) closed the dialog; look() fills it in meanwhile.
    window_.newGame();
    if (!window_.state().running && !ended_)
        fail(QStringLiteral("the game did not start"));
}

void ScriptedGame::fillNewGameDialog(dialogs::NewGameDialog& dialog) {
    dialogFilled_ = true;
    for (int n = 1; n <= dialogs::NewGameDialog::kSeatCount; ++n) {
        // Seats count from 1, the options from 0. Seats past the last option get null and are
        // cleared: with two options, seat 3 is unticked and nameless.
        const auto index = static_cast<std::size_t>(n - 1);
        const SeatOption* option = index < options_.seats.size() ? &options_.seats[index] : nullptr;
        // A remote seat is ticked when a joining copy is seated there.
        const bool local = option && option->kind != SeatOption::Kind::Remote;
        dialogs::NewGameSeat* seat = dialog.seat(n);
        seat->tick()->setChecked(local);
        seat->nameField()->setText(local ? option->name : QString());
        seat->computer()->setChecked(option && option->kind == SeatOption::Kind::Computer);
        seat->updateVisibility();
    }
    // Without shuffling, option n keeps seat n in the game.
    dialog.shuffleSwitch()->setChecked(false);
    dialog.variantList()->setCurrentRow(options_.variant);
    if (!anyRemoteSeat(options_))
        return;
    // The port is set first, because the click starts listening on it. If the dialog has not
    // changed to the network layout afterwards, listening failed.
    dialog.findChild<dialogs::NetworkPanel*>()->setListeningPort(options_.port);
    dialog.networkSwitch()->click();
    if (dialog.dialogLayout() != dialogs::NewGameDialog::Layout::Network) {
        fail(QStringLiteral("cannot listen on port %1").arg(options_.port));
        return;
    }
    log(QStringLiteral("Spielleiter wartet an Port %1 auf Mitspieler")
            .arg(window_.net().listeningPort()));
}

int ScriptedGame::nextRemoteSeat(const dialogs::NewGameDialog& dialog) const {
    // Gives the lowest remote seat not yet taken: for local, remote, remote that is 2, then 3,
    // then 0 for none. The dialog must have a seat for each option.
    for (int n = 1; n <= int(options_.seats.size()); ++n) {
        if (options_.seats[std::size_t(n - 1)].kind == SeatOption::Kind::Remote &&
            !dialog.seat(n)->isNetworkSeat())
            return n;
    }
    return 0;
}

// Seats the waiting copies in the order they asked, one per look, and starts once every remote
// seat is taken.
void ScriptedGame::seatWaitingCopies(dialogs::NewGameDialog& dialog) {
    const int seat = nextRemoteSeat(dialog);
    // Also true on the first look after filling in when no seat is remote, so a local game is
    // started by this click too.
    if (seat == 0) {
        log(QStringLiteral("Alle Plätze sind besetzt, das Spiel beginnt"));
        buttonWithCaption(&dialog, QStringLiteral("Starten!"))->click();
        return;
    }
    auto* panel = dialog.findChild<dialogs::NetworkPanel*>();
    QTreeWidget* requests = panel->requestList();
    if (requests->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* first = requests->topLevelItem(0);
    requests->setCurrentItem(first);
    // Logged before the click, which may take the request out of the list. Both texts go in with
    // one arg() call, so a percent sign in a name is not read as a place marker.
    log(QStringLiteral("Spieler %1: %2 von %3").arg(seat).arg(first->text(1), first->text(0)));
    panel->seatButton(seat)->click();
}

// --- Joining ----------------------------------------------------------------------------------

void ScriptedGame::join() {
    dialogs::JoinDialog* dialog = window_.joinDialog();
    window_.showJoin();
    dialog->nameField()->setText(options_.name);
    dialog->addressField()->setText(options_.joinHost);
    dialog->setLeaderPort(options_.joinPort);
    // The same command again after this copy lost its game takes it back into it.
    widgets::Button* rejoin = dialog->rejoinButton();
    (rejoin->isHidden() ? dialog->sendButton() : rejoin)->click();
    // Set after the click, so that a look() during it cannot take the join for failed.
    joinSent_ = true;
}

// --- Watching ---------------------------------------------------------------------------------

void ScriptedGame::look() {
    // Filling in a dialog may show a message box, whose event loop runs this timer too.
    if (ended_ || looking_)
        return;
    const QScopedValueRollback looking(looking_, true);
    dialogs::NewGameDialog* newGame = window_.newGameDialog();
    // While the led dialog is up nothing else is looked at. Once a game has been seen, a new-game
    // dialog opened later is left alone.
    if (options_.lead && !gameSeen_ && newGame->isVisible()) {
        if (!dialogFilled_)
            fillNewGameDialog(*newGame);
        else
            seatWaitingCopies(*newGame);
        return;
    }
    if (window_.state().running) {
        gameSeen_ = true;
        joinSent_ = false;
        return;
    }
    if (gameSeen_) {
        gameOver();
        return;
    }
    // No game runs and none was seen, so a join that is no longer under way has failed.
    if (joinSent_ && !window_.joinDialog()->isJoining()) {
        // Refused, started without us, no connection: the dialog stays open for another try.
        joinSent_ = false;
        const std::string leader =
            net::leaderAddressText({options_.joinHost.toStdString(), options_.joinPort});
        fail(QStringLiteral("joining %1 failed").arg(QString::fromStdString(leader)));
    }
}

void ScriptedGame::gameOver() {
    // Each game is reported once; without quitAtEnd the watch goes on, and a later game is
    // reported in its turn.
    gameSeen_ = false;
    const core::GameState& state = window_.state();
    if (!gameFinished(state)) {
        fail(QStringLiteral("the game was aborted"));
        return;
    }
    log(QStringLiteral("Das Spiel ist zu Ende"));
    if (!options_.resultFile.isEmpty()) {
        QString error;
        if (!writeGameResult(options_.resultFile, state, error)) {
            fail(QStringLiteral("cannot write %1: %2").arg(options_.resultFile, error));
            return;
        }
    }
    if (options_.quitAtEnd)
        end(0);
}

void ScriptedGame::fail(const QString& reason) {
    // Without quitAtEnd the failure is only logged and the timer keeps running.
    log(QStringLiteral("plimp: ") + reason);
    if (options_.quitAtEnd)
        end(1);
}

void ScriptedGame::end(int status) {
    // Set before the dialog is rejected: that lets lead() go on, which would otherwise log a
    // second failure because no game is running.
    ended_ = true;
    timer_.stop();
    if (window_.newGameDialog()->isVisible())
        window_.newGameDialog()->reject();
    window_.close();
    emit finished(status);
}

QString ScriptedGame::seatName(int seat) const {
    return QStringLiteral("Spieler %1 (%2)")
        .arg(seat)
        .arg(QString::fromStdString(window_.state().players[seat].name));
}

void ScriptedGame::log(const QString& line) const {
    // 12345 ms becomes 12.345, padded to eight characters so the lines align. The line goes in
    // last, so a percent sign in it stays as it is.
    const QString text =
        QStringLiteral("[%1] %2\n").arg(double(clock_.elapsed()) / 1000, 8, 'f', 3).arg(line);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    // Flushed at once, so the log is complete up to its last line even if the process is killed.
    std::fflush(stderr);
}

} // namespace zorbel::ui
