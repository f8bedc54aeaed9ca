// The main window's part in network play: joining, the board a joining copy is sent, and seats
// whose copies lose their connection.

#include "game/display/BoardView.h"
#include "game/net/NetGame.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/MessageBox.h"

#include <QAction>
#include <QLabel>

namespace zorbel::ui {

void MainWindow::showJoin() {
    if (networkGameRunning())
        return;
    join_->showJoin();
}

bool MainWindow::networkGameRunning() const {
    return state_.running && net_->playing();
}

void MainWindow::updateNetworkCommands() {
    joinAction_->setEnabled(!networkGameRunning());
    bool anyAway = false;
    for (int seat = 1; seat <= state_.playerCount; ++seat)
        anyAway = anyAway || net_->secondsAway(seat) > 0;
    handOverAction_->setEnabled(net_->leading() && anyAway);
}

// A joining copy received the game's variant and seats, or play started.
void MainWindow::networkBoardRebuilt() {
    showBoardPicture();
    scene_->hideAllFigures();
    scene_->placeGameFigures();
    refreshSeatPanels();
    scene_->tick();
}

void MainWindow::networkGameAborted() {
    figureKeys_->end();
    closeDiceDialog();
    showFiguresAtRest();
    refreshSeatPanels();
}

void MainWindow::watchNetworkSeats() {
    netObserver_.onSeatAway = [this](int seat, int secondsLeft) {
        showSeatAway(seat, secondsLeft);
    };
    netObserver_.onSeatBack = [this](int seat) {
        showSeatBack(seat);
    };
    netObserver_.onSeatToComputer = [this](int seat) {
        showSeatToComputer(seat);
    };
    netObserver_.onLeaderLost = [this] {
        // The session stops after this call; what it stood at is what may be saved.
        QTimer::singleShot(0, this, [this, game = state_] { offerToSaveLostGame(game); });
        showStatus(QStringLiteral("Die Verbindung zum Spielleiter ist abgebrochen."));
        emit leaderLost();
    };
}

void MainWindow::showStatus(const QString& text) {
    statusLine_->setText(text);
    emit statusShown(text);
}

// Told once when the copy goes, then every second while the leader waits for it.
void MainWindow::showSeatAway(int seat, int secondsLeft) {
    SeatPanel* panel = seatPanel(seat);
    if (!panel)
        return;
    if (panel->awayNote().isEmpty())
        showStatus(QString::fromStdString(state_.players[seat].name) +
                   QStringLiteral(" ist nicht mehr verbunden."));
    panel->setAway(secondsLeft);
    updateNetworkCommands();
}

void MainWindow::showSeatBack(int seat) {
    if (SeatPanel* panel = seatPanel(seat))
        panel->setAway(0);
    showStatus(QString::fromStdString(state_.players[seat].name) +
               QStringLiteral(" ist wieder verbunden."));
    updateNetworkCommands();
}

void MainWindow::showSeatToComputer(int seat) {
    refreshSeatPanels();
    showStatus(QStringLiteral("Der Computer spielt jetzt für ") +
               QString::fromStdString(state_.players[seat].name) + QLatin1Char('.'));
    updateNetworkCommands();
}

void MainWindow::handAwaySeatsToComputer() {
    for (int seat = 1; seat <= state_.playerCount; ++seat)
        net_->handSeatToComputer(seat);
}

// A normal saved game: it can be played on here, or led again.
void MainWindow::offerToSaveLostGame(const core::GameState& game) {
    if (!isVisible())
        return;
    dialogs::openQuestionBox(
        this,
        QStringLiteral("Die Verbindung zum Spielleiter ist abgebrochen.\r"
                       "Möchten Sie das Spiel, so wie es jetzt steht, speichern?"),
        QStringLiteral("Frage"), [this, game](core::MessageAnswer answer) {
            if (answer == core::MessageAnswer::Yes)
                saveGame(game);
        });
}

} // namespace zorbel::ui
