// The main window as the game core's host: status line, sound, message boxes, dialogs, seat
// panels, the 3D scene, results and the clock.

#include "game/display/BoardView.h"
#include "game/net/NetGame.h"
#include "game/store/HighScores.h"
#include "game/store/Statistics.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "game/ui/dialogs/PlayerPictureImage.h"

#include <QLabel>

namespace zorbel::ui {

void MainWindow::showPrompt(const std::string& text) {
    statusLine_->setText(QString::fromStdString(text));
    // At once: the game may block in a wait right after the prompt.
    statusLine_->repaint();
    emit statusShown(statusLine_->text());
}

void MainWindow::playSound(int number) {
    sound_.play(number);
}

core::MessageAnswer MainWindow::showMessage(const std::string& text, const std::string& caption,
                                            core::MessageIcon icon, core::MessageButtons buttons) {
    return dialogs::messageBox(this, QString::fromStdString(text), QString::fromStdString(caption),
                               icon, buttons);
}

// Takes the player from state_, so currentPlayer must be set before the dice are opened.
void MainWindow::openDiceDialog() {
    const core::PlayerSlot& player = state_.current();
    dice_->openFor(state_.currentPlayer, QString::fromStdString(player.name),
                   dialogs::toImage(player.picture.get()), settings_.centreDiceWindow,
                   settings_.fadeInDiceWindow);
}

void MainWindow::closeDiceDialog() {
    // Callers need not know whether the dice are showing: abortGame() and loadGame() come here
    // either way. The fade is stopped first so that it does not run on for a hidden window.
    dice_->stopFade();
    dice_->hide();
}

void MainWindow::stopDiceFade() {
    // Unlike closeDiceDialog(), this leaves the dice in view.
    dice_->stopFade();
}

void MainWindow::showDieFace(int face) {
    // The wait follows the face, so the face stays up for kDieFaceMilliseconds before the call
    // returns; a roll shown as five faces takes five such waits.
    dice_->showFace(face);
    clock_->wait(kDieFaceMilliseconds);
}

void MainWindow::showPlacingDialog(const core::PlacingNotice& notice) {
    placing_->showPlacing(notice);
}

void MainWindow::refreshSeatPanels() {
    // Goes up to kMaxPlayers and not just to playerCount, as panels beyond the game's seats must
    // be hidden: after a change from 4 players to 2, panels 3 and 4 go. Seats count from 1, seats_
    // from 0.
    for (int seat = 1; seat <= core::kMaxPlayers; ++seat) {
        const core::PlayerSlot& slot = state_.players[seat];
        SeatPanel* panel = seats_[seat - 1];
        panel->setPlayer(QString::fromStdString(slot.name), slot.points);
        panel->setMarks(slot.isRemote, slot.isComputer);
        panel->setVisible(seat <= state_.playerCount);
    }
}

void MainWindow::markCurrentSeat(int seat) {
    // Every panel is set, so the earlier mark goes out as the new one comes on.
    for (SeatPanel* panel : seats_)
        panel->setCurrent(panel->seat() == seat);
}

void MainWindow::showFigureHop(int player, int figure, int hop, int boardX, int boardY) {
    // Only passes the position on. The tick is a call of its own, so several figures can be placed
    // before one tick, as showFiguresAtRest() does.
    scene_->showFigureHop(player, figure, hop, boardX, boardY);
}

void MainWindow::showSidestep(int player, int figure, int sideX, int sideY) {
    scene_->showSidestep(player, figure, sideX, sideY);
}

void MainWindow::showStepBack(int player, int figure, int sideX, int sideY) {
    scene_->showStepBack(player, figure, sideX, sideY);
}

void MainWindow::sceneTick() {
    scene_->tick();
}

void MainWindow::sendToAllRemote(int code) {
    net_->sendToAllRemote(code);
}

void MainWindow::sendTextToAllRemote(int code, const std::string& text) {
    net_->sendTextToAllRemote(code, text);
}

void MainWindow::sendToLeader(int code) {
    net_->sendToLeader(code);
}

void MainWindow::sendTextToLeader(int code, const std::string& text) {
    net_->sendTextToLeader(code, text);
}

void MainWindow::enterHighScore(const std::string& name, int points) {
    store::enterHighScore(highScores_, QString::fromStdString(name), points);
}

void MainWindow::recordStatistics(int seat) {
    // A message comes back only when there is something to tell the player.
    if (const auto message = store::recordStatistics(state_, seat))
        showStoreMessage(*message);
}

void MainWindow::wait(int milliseconds) {
    clock_->wait(milliseconds);
}

std::int64_t MainWindow::tickCount() {
    // The same clock that wait() uses, so times taken around a wait are measured on the clock that
    // did the waiting.
    return clock_->now();
}

} // namespace zorbel::ui
