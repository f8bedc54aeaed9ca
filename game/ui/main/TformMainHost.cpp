// The main window as the game core's host: status line, sound, message boxes, dialogs, seat
// panels, the 3D scene, results and the clock.

#include "display/tKo3Dwimbo.h"
#include "net/NetGame.h"
#include "store/HighScores.h"
#include "store/Statistics.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/dialogs/PlayerPictureImage.h"
#include "ui/dialogs/TSiegForm.h"
#include "ui/main/SeatPanel.h"
#include "ui/main/TFormWuerfeln.h"
#include "ui/main/TformMain.h"

#include <QLabel>

// Replaces the status line text and passes it on as a signal.
void TformMain::ShowPrompt(const std::string& text) {
    label1_->setText(QString::fromStdString(text));
    // At once: the game may block in a wait right after the prompt.
    label1_->repaint();
    // Sent after the repaint, so listeners run when the new text is already on the label. They get
    // the text as the label returns it.
    emit statusShown(label1_->text());
}

void TformMain::PlaySound(int number) {
    sound_.play(number);
}

zorbel::MessageAnswer TformMain::ShowMessage(const std::string& text, const std::string& caption,
                                             zorbel::MessageIcon icon,
                                             zorbel::MessageButtons buttons) {
    // This window is the parent of the box, and the answer goes straight back to the caller.
    return dialogs::messageBox(this, QString::fromStdString(text), QString::fromStdString(caption),
                               icon, buttons);
}

void TformMain::OpenDiceDialog() {
    const zorbel::PlayerSlot& player = state_.Current();
    // Seat number, name and picture all come from the current player's slot, so
    // state_.currentPlayer must be right before this call.
    dice_->OpenFor(state_.currentPlayer, QString::fromStdString(player.name),
                   toImage(player.picture.get()), settings_.OptionCenter, settings_.OptionEinblend);
}

void TformMain::CloseDiceDialog() {
    // The fade is stopped before the window is hidden. StopDiceFade does the first half alone and
    // leaves the window as it is.
    dice_->StopFade();
    dice_->hide();
}

void TformMain::StopDiceFade() {
    dice_->StopFade();
}

void TformMain::ShowDieFace(int face) {
    dice_->ShowFace(face);
    // Holds the caller for dieFaceMilliseconds after each face, so several calls in a row show the
    // faces one by one at that pace.
    clock_->wait(dieFaceMilliseconds);
}

void TformMain::ShowPlacingDialog(const zorbel::PlacingNotice& notice) {
    placing_->ShowPlacing(notice);
}

void TformMain::RefreshSeatPanels() {
    // Seats count from 1 and index state_.players directly, while seats_ counts from 0: seat 1 is
    // players[1] and seats_[0].
    for (int seat = 1; seat <= zorbel::kMaxPlayers; ++seat) {
        const zorbel::PlayerSlot& slot = state_.players[seat];
        SeatPanel* panel = seats_[seat - 1];
        // A slot named "Rot" with 12 points gives "Rot : 12".
        panel->setCaption(QString::fromStdString(slot.name) + QStringLiteral(" : ") +
                          QString::number(slot.points));
        panel->setMarks(slot.isRemote, slot.isComputer);
        // Panels beyond the player count are filled too, but hidden: with two players, seats 1 and
        // 2 show. A later refresh with a higher count shows the others again.
        panel->setVisible(seat <= state_.playerCount);
    }
}

void TformMain::MarkCurrentSeat(int seat) {
    // Setting the mark on every panel also clears it from the previous seat. A number that fits no
    // panel leaves no seat marked.
    for (SeatPanel* panel : seats_)
        panel->setCurrent(panel->seat() == seat);
}

void TformMain::ShowFigureHop(int player, int figure, int hop, int boardX, int boardY) {
    scene_->ShowFigureHop(player, figure, hop, boardX, boardY);
}

void TformMain::ShowSidestep(int player, int figure, int sideX, int sideY) {
    scene_->ShowSidestep(player, figure, sideX, sideY);
}

void TformMain::ShowStepBack(int player, int figure, int sideX, int sideY) {
    scene_->ShowStepBack(player, figure, sideX, sideY);
}

void TformMain::SceneTick() {
    scene_->Tick();
}

void TformMain::SendToAllRemote(int code) {
    net_->SendToAllRemote(code);
}

void TformMain::SendTextToAllRemote(int code, const std::string& text) {
    net_->SendTextToAllRemote(code, text);
}

void TformMain::SendToLeader(int code) {
    net_->SendToLeader(code);
}

void TformMain::SendTextToLeader(int code, const std::string& text) {
    net_->SendTextToLeader(code, text);
}

void TformMain::EnterHighScore(const std::string& name, int points) {
    store::EnterHighScore(highScores_, QString::fromStdString(name), points);
}

void TformMain::RecordStatistics(int seat) {
    // A message comes back only when there is something to tell the user; an empty result shows
    // nothing.
    if (const auto message = store::RecordStatistics(state_, seat))
        showStoreMessage(*message);
}

void TformMain::Wait(int milliseconds) {
    clock_->wait(milliseconds);
}

// Read from the same clock that Wait uses, so ticks and waits share one time source.
std::int64_t TformMain::TickCount() {
    return clock_->now();
}
