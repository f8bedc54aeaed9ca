#include "game/ui/ScriptedGame.h"

#include "game/net/NetGame.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/Autoplay.h"
#include "game/ui/GameResult.h"
#include "game/ui/MainWindow.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QListWidget>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

namespace {

bool anyRemoteSeat(const CommandLine& options) {
    return std::any_of(options.seats.begin(), options.seats.end(), [](const SeatOption& seat) {
        return seat.kind == SeatOption::Kind::Remote;
    });
}

Button* buttonWithCaption(QWidget* dialog, const QString& caption) {
    for (Button* button : dialog->findChildren<Button*>()) {
        if (button->caption() == caption)
            return button;
    }
    return nullptr;
}

} // namespace

ScriptedGame::ScriptedGame(MainWindow& window, CommandLine options)
    : m_window(window)
    , m_options(std::move(options)) {
    const bool active = m_options.drivesGame() || m_options.autoplay ||
                        !m_options.resultFile.isEmpty() || m_options.quitAtEnd;
    if (!active)
        return;
    m_clock.start();
    connect(&m_window, &MainWindow::statusShown, this,
            [this](const QString& text) { log(QStringLiteral("Status: ") + text); });
    connect(m_window.joinDialog()->statusList()->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row)
                    log(QStringLiteral("Anmeldung: ") +
                        m_window.joinDialog()->statusList()->item(row)->text());
            });
    dialogs::setMessageBoxFunction([this](QWidget* parent, const QString& text,
                                          const QString& caption, zorbel::MessageIcon icon,
                                          zorbel::MessageButtons buttons) {
        log(QStringLiteral("Meldung: ") + caption + QStringLiteral(": ") +
            QString(text).replace(u'\r', u' '));
        return dialogs::systemMessageBox(parent, text, caption, icon, buttons);
    });
    if (m_options.autoplay)
        m_autoplay = new Autoplay(m_window);
    m_timer.setInterval(lookInterval);
    connect(&m_timer, &QTimer::timeout, this, &ScriptedGame::look);
}

ScriptedGame::~ScriptedGame() {
    if (m_clock.isValid())
        dialogs::setMessageBoxFunction({});
}

void ScriptedGame::start() {
    if (!m_clock.isValid())
        return;
    m_timer.start();
    // The new-game dialog runs modally: the lead starts from the event loop, not from here.
    if (m_options.lead)
        QTimer::singleShot(0, this, &ScriptedGame::lead);
    else if (!m_options.joinHost.isEmpty())
        QTimer::singleShot(0, this, &ScriptedGame::join);
}

// --- Leading ----------------------------------------------------------------------------------

void ScriptedGame::lead() {
    // Returns once "Starten!" (or a failure) closed the dialog; look() fills it in meanwhile.
    m_window.NewGame();
    if (!m_window.state().running && !m_ended)
        fail(QStringLiteral("the game did not start"));
}

void ScriptedGame::fillNewGameDialog(NewGameDialog& dialog) {
    m_dialogFilled = true;
    for (int n = 1; n <= NewGameDialog::seatCount; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        const SeatOption* option =
            index < m_options.seats.size() ? &m_options.seats[index] : nullptr;
        // A remote seat is ticked when a joining copy is seated there.
        const bool local = option && option->kind != SeatOption::Kind::Remote;
        NewGameSeat* seat = dialog.seat(n);
        seat->tick()->setChecked(local);
        seat->nameField()->setText(local ? option->name : QString());
        seat->computer()->setChecked(option && option->kind == SeatOption::Kind::Computer);
        seat->updateVisibility();
    }
    dialog.shuffleSwitch()->setChecked(false);
    dialog.variantList()->setCurrentRow(m_options.variant);
    if (!anyRemoteSeat(m_options))
        return;
    dialog.findChild<NetworkPanel*>()->setListeningPort(m_options.port);
    dialog.networkSwitch()->click();
    if (dialog.dialogLayout() != NewGameDialog::Layout::Network) {
        fail(QStringLiteral("cannot listen on port %1").arg(m_options.port));
        return;
    }
    log(QStringLiteral("Spielleiter wartet an Port %1 auf Mitspieler")
            .arg(m_window.net().ListeningPort()));
}

int ScriptedGame::nextRemoteSeat(const NewGameDialog& dialog) const {
    for (int n = 1; n <= int(m_options.seats.size()); ++n) {
        if (m_options.seats[std::size_t(n - 1)].kind == SeatOption::Kind::Remote &&
            !dialog.seat(n)->isNetworkSeat())
            return n;
    }
    return 0;
}

// Seats the waiting copies in the order they asked, one per look, and starts once every remote
// seat is taken.
void ScriptedGame::seatWaitingCopies(NewGameDialog& dialog) {
    const int seat = nextRemoteSeat(dialog);
    if (seat == 0) {
        log(QStringLiteral("Alle Plätze sind besetzt, das Spiel beginnt"));
        buttonWithCaption(&dialog, QStringLiteral("Starten!"))->click();
        return;
    }
    auto* panel = dialog.findChild<NetworkPanel*>();
    QTreeWidget* requests = panel->requestList();
    if (requests->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* first = requests->topLevelItem(0);
    requests->setCurrentItem(first);
    log(QStringLiteral("Spieler %1: %2 von %3").arg(seat).arg(first->text(1), first->text(0)));
    panel->seatButton(seat)->click();
}

// --- Joining ----------------------------------------------------------------------------------

void ScriptedGame::join() {
    JoinDialog* dialog = m_window.joinDialog();
    m_window.ShowJoin();
    dialog->nameField()->setText(m_options.name);
    dialog->addressField()->setText(m_options.joinHost);
    dialog->setLeaderPort(m_options.joinPort);
    dialog->sendButton()->click();
    m_joinSent = true;
}

// --- Watching ---------------------------------------------------------------------------------

void ScriptedGame::look() {
    // Filling in a dialog may show a message box, whose event loop runs this timer too.
    if (m_ended || m_looking)
        return;
    const QScopedValueRollback looking(m_looking, true);
    NewGameDialog* newGame = m_window.newGameDialog();
    if (m_options.lead && !m_gameSeen && newGame->isVisible()) {
        if (!m_dialogFilled)
            fillNewGameDialog(*newGame);
        else
            seatWaitingCopies(*newGame);
        return;
    }
    if (m_window.state().running) {
        m_gameSeen = true;
        m_joinSent = false;
        return;
    }
    if (m_gameSeen) {
        gameOver();
        return;
    }
    if (m_joinSent && !m_window.joinDialog()->isJoining()) {
        // Refused, started without us, no connection: the dialog stays open for another try.
        m_joinSent = false;
        fail(
            QStringLiteral("joining %1:%2 failed").arg(m_options.joinHost).arg(m_options.joinPort));
    }
}

void ScriptedGame::gameOver() {
    m_gameSeen = false;
    const zorbel::GameState& state = m_window.state();
    if (!GameFinished(state)) {
        fail(QStringLiteral("the game was aborted"));
        return;
    }
    log(QStringLiteral("Das Spiel ist zu Ende"));
    if (!m_options.resultFile.isEmpty()) {
        QString error;
        if (!WriteGameResult(m_options.resultFile, state, error)) {
            fail(QStringLiteral("cannot write %1: %2").arg(m_options.resultFile, error));
            return;
        }
    }
    if (m_options.quitAtEnd)
        end(0);
}

void ScriptedGame::fail(const QString& reason) {
    log(QStringLiteral("plimp: ") + reason);
    if (m_options.quitAtEnd)
        end(1);
}

void ScriptedGame::end(int status) {
    m_ended = true;
    m_timer.stop();
    if (m_window.newGameDialog()->isVisible())
        m_window.newGameDialog()->reject();
    m_window.close();
    emit finished(status);
}

void ScriptedGame::log(const QString& line) const {
    const QString text =
        QStringLiteral("[%1] %2\n").arg(double(m_clock.elapsed()) / 1000, 8, 'f', 3).arg(line);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}
