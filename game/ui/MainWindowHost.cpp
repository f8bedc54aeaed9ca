// The main window as the game core's host: status line, sound, message boxes, dialogs, seat
// panels, the 3D scene, results and the clock.

#include "game/display/BoardView.h"
#include "game/net/NetGame.h"
#include "game/store/HighScores.h"
#include "game/store/Statistics.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/PlayerPictureImage.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/MainWindow.h"

#include <QLabel>

void MainWindow::ShowPrompt(const std::string& text) {
    label1_->setText(QString::fromStdString(text));
    // At once: the game may block in a wait right after the prompt.
    label1_->repaint();
    emit statusShown(label1_->text());
}

void MainWindow::PlaySound(int number) {
    sound_.play(number);
}

zorbel::MessageAnswer MainWindow::ShowMessage(const std::string& text, const std::string& caption,
                                             zorbel::MessageIcon icon,
                                             zorbel::MessageButtons buttons) {
    return dialogs::messageBox(this, QString::fromStdString(text), QString::fromStdString(caption),
                               icon, buttons);
}

void MainWindow::OpenDiceDialog() {
    const zorbel::PlayerSlot& player = state_.Current();
    dice_->OpenFor(state_.currentPlayer, QString::fromStdString(player.name),
                   toImage(player.picture.get()), settings_.OptionCenter, settings_.OptionEinblend);
}

void MainWindow::CloseDiceDialog() {
    dice_->StopFade();
    dice_->hide();
}

void MainWindow::StopDiceFade() {
    dice_->StopFade();
}

void MainWindow::ShowDieFace(int face) {
    dice_->ShowFace(face);
    clock_->wait(dieFaceMilliseconds);
}

void MainWindow::ShowPlacingDialog(const zorbel::PlacingNotice& notice) {
    placing_->ShowPlacing(notice);
}

void MainWindow::RefreshSeatPanels() {
    for (int seat = 1; seat <= zorbel::kMaxPlayers; ++seat) {
        const zorbel::PlayerSlot& slot = state_.players[seat];
        SeatPanel* panel = seats_[seat - 1];
        panel->setCaption(QString::fromStdString(slot.name) + QStringLiteral(" : ") +
                          QString::number(slot.points));
        panel->setMarks(slot.isRemote, slot.isComputer);
        panel->setVisible(seat <= state_.playerCount);
    }
}

void MainWindow::MarkCurrentSeat(int seat) {
    for (SeatPanel* panel : seats_)
        panel->setCurrent(panel->seat() == seat);
}

void MainWindow::ShowFigureHop(int player, int figure, int hop, int boardX, int boardY) {
    scene_->ShowFigureHop(player, figure, hop, boardX, boardY);
}

void MainWindow::ShowSidestep(int player, int figure, int sideX, int sideY) {
    scene_->ShowSidestep(player, figure, sideX, sideY);
}

void MainWindow::ShowStepBack(int player, int figure, int sideX, int sideY) {
    scene_->ShowStepBack(player, figure, sideX, sideY);
}

void MainWindow::SceneTick() {
    scene_->Tick();
}

void MainWindow::SendToAllRemote(int code) {
    net_->SendToAllRemote(code);
}

void MainWindow::SendTextToAllRemote(int code, const std::string& text) {
    net_->SendTextToAllRemote(code, text);
}

void MainWindow::SendToLeader(int code) {
    net_->SendToLeader(code);
}

void MainWindow::SendTextToLeader(int code, const std::string& text) {
    net_->SendTextToLeader(code, text);
}

void MainWindow::EnterHighScore(const std::string& name, int points) {
    store::EnterHighScore(highScores_, QString::fromStdString(name), points);
}

void MainWindow::RecordStatistics(int seat) {
    if (const auto message = store::RecordStatistics(state_, seat))
        showStoreMessage(*message);
}

void MainWindow::Wait(int milliseconds) {
    clock_->wait(milliseconds);
}

std::int64_t MainWindow::TickCount() {
    return clock_->now();
}
