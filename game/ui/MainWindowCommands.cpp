// The main window's commands and the input that drives the game.

#include "game/core/Figures.h"
#include "game/core/GameSetup.h"
#include "game/display/BoardView.h"
#include "game/net/NetGame.h"
#include "game/store/DataFolder.h"
#include "game/store/DialogMemory.h"
#include "game/store/SavedGame.h"
#include "game/ui/FileDialogs.h"
#include "game/ui/HelpWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/dialogs/AboutDialog.h"
#include "game/ui/dialogs/HighScoreDialog.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/NewGameResult.h"
#include "game/ui/dialogs/SettingsDialog.h"
#include "game/ui/dialogs/StatisticsDialog.h"

#include <QApplication>

namespace zorbel::ui {

namespace {

const QString kGameFilter = QStringLiteral("Zorbel-Spiele (*.grs)");

} // namespace

// --- Input ------------------------------------------------------------------------------------
//
// The session takes every input in turn: what comes while it shows something waits there (a
// click) or is dropped (a tick), and the network's messages wait until it is done.

void MainWindow::runActionTick() {
    if (endRequested_) {
        endAsRequested();
        return;
    }
    session_.tick();
    net_->afterTick();
    handleNetworkMessages();
}

void MainWindow::handleNetworkMessages() {
    if (!session_.busy())
        net_->handleWaitingMessages();
}

void MainWindow::boardPress(QPoint viewPoint) {
    // Any mouse button clicks like the left one. A figure's body counts as the field it stands
    // on.
    const QPoint board = scene_->pickClickPoint(viewPoint.x(), viewPoint.y());
    session_.clickBoard(session_.person(), board.x(), board.y());
}

void MainWindow::rollClick() {
    session_.roll(session_.person());
}

// --- Games ------------------------------------------------------------------------------------

void MainWindow::newGame() {
    // The running network game keeps its connections: no second one from the dialog. After a
    // network game the dialog opens local again, as nobody listens any more.
    const bool networkRunning = networkGameRunning();
    if (networkRunning || !net_->isListening())
        newGame_->applyLayout(dialogs::NewGameDialog::Layout::Local);
    newGame_->networkSwitch()->setEnabled(!networkRunning);
    // The game goes on behind the dialog, and joining copies are answered.
    if (newGame_->showNewGame())
        startNewGame();
}

void MainWindow::startNewGame() {
    // A new game replaces a network game as an abort does: the other copies are told.
    if (networkGameRunning())
        abortGame();
    const dialogs::NewGameResult& result = newGame_->result();
    rememberPictures(result, cache_);
    stopShowing();
    closeDiceDialog();
    state_.variant = result.variant;
    fillSeats(result, state_);
    const bool leading = net_->leading();
    if (result.shuffle && !leading)
        core::shuffleSeats(state_, random_);
    assignParticipants();
    net_->sendStartNotices(seatRequests(result));
    session_.start(!leading);
    animation_->forgetAside();
    showBoardPicture();
    // Colours without a seat stay out of sight.
    scene_->hideAllFigures();
    scene_->placeGameFigures();
    scene_->tick();
    net_->beginWhenReady();
}

void MainWindow::abortOrQuit() {
    if (!state_.running) {
        close();
        return;
    }
    if (dialogs::messageBox(this,
                            QStringLiteral("Sind Sie sicher, dass Sie das laufende Spiel\r"
                                           "abbrechen wollen?"),
                            QStringLiteral("Frage"), core::MessageIcon::Question,
                            core::MessageButtons::YesNo) != core::MessageAnswer::Yes)
        return;
    abortGame();
}

// Ends the running game and any network play; the other copies are told.
void MainWindow::abortGame() {
    net_->abort();
    if (!state_.running)
        return;
    session_.stop();
    stopShowing();
    closeDiceDialog();
    showFiguresAtRest();
}

void MainWindow::requestEnd() {
    endRequested_ = true;
}

// A dialog is closed as if the user pressed Escape; the game step it belongs to then runs to its
// end before the window closes.
void MainWindow::endAsRequested() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        return;
    }
    if (state_.running)
        abortGame();
    if (close())
        endRequested_ = false;
}

// After an abort no figure may go on bobbing or carry an arrow.
void MainWindow::showFiguresAtRest() {
    state_.clickMode = core::ClickMode::None;
    for (int player = 1; player <= state_.playerCount; ++player) {
        for (int figure = 1; figure <= state_.board.figureCount; ++figure) {
            const int field = state_.players[player].figures[figure];
            if (state_.board.isField(field))
                scene_->showFigureHop(player, figure, 0, state_.board[field].x,
                                      state_.board[field].y);
        }
    }
    scene_->tick();
}

void MainWindow::showBoardPicture() {
    scene_->showBoardPicture(gradientColours());
}

QString MainWindow::gameFolder() const {
    return store::dataFolderOrDocuments();
}

bool MainWindow::saveGame() {
    return saveGame(state_);
}

bool MainWindow::saveGame(const core::GameState& game) {
    if (const auto refusal = store::refuseSavingWithoutGame(game)) {
        showStoreMessage(*refusal);
        return false;
    }
    const QString path =
        askForFile(this, {FileRequest::Kind::Save, QStringLiteral("Ein KRAX-Spiel speichern..."),
                          gameFolder(), kGameFilter, QStringLiteral("grs")});
    if (path.isEmpty())
        return false;
    const store::SavedGameResult result = store::writeSavedGame(path, game);
    showStoreMessage(result.message);
    return result.ok;
}

bool MainWindow::loadGame() {
    const QString path = askForFile(this, {FileRequest::Kind::Open,
                                           QStringLiteral("Ein KRAX-Spiel laden..."),
                                           gameFolder(),
                                           kGameFilter,
                                           {}});
    if (path.isEmpty())
        return false;
    // Read aside: a refused file leaves the running game, network game or not, as it is.
    core::GameState loaded;
    const store::SavedGameResult result = store::readSavedGame(path, loaded);
    if (!result.ok) {
        showStoreMessage(result.message);
        return false;
    }
    // A loaded game is played here alone: a network game ends first.
    abortGame();
    state_ = std::move(loaded);
    store::applyRememberedStrength(store::readNewGameMemory(store_), state_);
    assignParticipants();
    closeDiceDialog();
    animation_->forgetAside();
    scene_->hideAllFigures();
    showBoardPicture();
    scene_->placeGameFigures();
    scene_->tick();
    refreshSeatPanels();
    markCurrentSeat(state_.currentPlayer);
    showStoreMessage(result.message);
    session_.resume();
    return true;
}

// --- Other windows ----------------------------------------------------------------------------

void MainWindow::showHelp(const QString& topic) {
    if (!help_->hasPages()) {
        dialogs::messageBox(
            this,
            QStringLiteral("Die Komponente, die die Anzeige der Html-Hilfe steuert,\rkonnte auf "
                           "Ihrem System nicht gefunden werden.\rVerwenden Sie stattdessen die "
                           "konventionelle Windows-Hilfe für dieses Ostrak-Software-Programm "
                           "(*.hlp)"),
            QString(), core::MessageIcon::None);
        return;
    }
    if (!help_->showTopic(topic))
        dialogs::messageBox(this,
                            QStringLiteral("Funktion HtmlHelp() konnte nicht gefunden werden."),
                            QString(), core::MessageIcon::None);
}

void MainWindow::showStatistics() {
    statistics_->showStatistics();
}

void MainWindow::showHighScores() {
    highScoreDialog_->showHighScores();
}

void MainWindow::showSettings() {
    const store::GameSettings before = settings_;
    if (settingsDialog_->showSettings(settings_, store_)) {
        applyRuleSettings();
        if (settings_.boardGradientFrom != before.boardGradientFrom ||
            settings_.boardGradientTo != before.boardGradientTo)
            showBoardPicture();
    }
    update();
}

void MainWindow::showAbout() {
    about_->showAbout();
}

void MainWindow::toggleBackgroundCover() {
    cover_.toggleBackgroundCover();
}

void MainWindow::chooseBackgroundColour() {
    cover_.chooseBackgroundColour();
    settings_.coverColour = cover_.colour();
}

} // namespace zorbel::ui
