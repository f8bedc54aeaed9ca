// The main window as the view of the game session: every event is shown here, with the
// status line, sound, the dice and placing dialogs, the seat panels and the 3D board.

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

// True means the event is done and the session may go on; false makes it wait until played()
// reports the end. The overload is picked by the event's type, so a new kind of event needs a
// matching playEvent() before this compiles.
bool MainWindow::play(const core::GameEvent& event) {
    return std::visit([this](const auto& happened) { return playEvent(happened); }, event);
}

// Reports the end from the event loop, so play() has returned its false before the session hears
// of it. The captured number guards against a stop in between: taken as 4, it no longer matches
// once stopShowing() has made showing_ 5, and nothing is reported.
void MainWindow::playedLater() {
    QTimer::singleShot(0, this, [this, showing = showing_] {
        if (showing == showing_)
            played();
    });
}

void MainWindow::played() {
    // The session goes first: messages that came while it was busy are handled only if this call
    // leaves it idle.
    session_.played();
    handleNetworkMessages();
}

bool MainWindow::playEvent(const core::event::Prompt& prompt) {
    showStatus(QString::fromUtf8(prompt.text.data(), qsizetype(prompt.text.size())));
    return true;
}

bool MainWindow::playEvent(const core::event::Sound& sound) {
    sound_.play(sound.number);
    return true;
}

bool MainWindow::playEvent(const core::event::DiceOffered& offer) {
    const core::PlayerSlot& player = state_.players[offer.seat];
    dice_->openFor(offer.seat, QString::fromStdString(player.name),
                   dialogs::toImage(player.picture.get()), settings_.centreDiceWindow,
                   settings_.fadeInDiceWindow);
    return true;
}

bool MainWindow::playEvent(const core::event::DiceFadeStopped&) {
    dice_->stopFade();
    return true;
}

bool MainWindow::playEvent(const core::event::DiceClosed&) {
    closeDiceDialog();
    return true;
}

bool MainWindow::playEvent(const core::event::Rolled& rolled) {
    if (rolled.here)
        emit rolledHere(rolled.player, rolled.value);
    return true;
}

bool MainWindow::playEvent(const core::event::DieRolling& rolling) {
    dieSeat_ = rolling.seat;
    dieFaces_ = rolling.faces;
    // Unpaced play goes straight to the last face. With 6 faces it shows index 5 and stands at 6,
    // so playedLater() reports the end; paced, it shows index 0 and starts the timer for the other
    // five. At least one face is needed, as nextDieFace() reads one before any test.
    nextDieFace_ = options_.paced ? 0 : dieFaces_.size() - 1;
    nextDieFace();
    if (nextDieFace_ < dieFaces_.size())
        dieTimer_.start();
    else
        playedLater();
    return false;
}

void MainWindow::nextDieFace() {
    // The index has moved on before it is compared, so it equals the size just when the last face
    // is up.
    dice_->showFace(dieFaces_[nextDieFace_++]);
    if (nextDieFace_ == dieFaces_.size())
        emit dieShown(dieSeat_, dieFaces_.back());
}

bool MainWindow::playEvent(const core::event::Pause& pause) {
    if (options_.paced)
        pauseTimer_.start(pause.milliseconds);
    else
        playedLater();
    return false;
}

bool MainWindow::playEvent(const core::event::FigureHop& hop) {
    animation_->hop(hop, [this] { played(); });
    return false;
}

bool MainWindow::playEvent(const core::event::FigureAside& aside) {
    animation_->stepAside(aside, [this] { played(); });
    return false;
}

bool MainWindow::playEvent(const core::event::FigureBack& back) {
    animation_->stepBack(back, [this] { played(); });
    return false;
}

// Only the person at this window chooses with the keys; other seats choose on their own.
bool MainWindow::playEvent(const core::event::FigureWanted& wanted) {
    animation_->bobChoosableFigures();
    // Compared by address: a seat that assignParticipants() gave to the autoplayer is not the
    // person, so the keys stay off for it.
    if (&session_.participant(wanted.player) == &session_.person())
        figureKeys_->begin(wanted.player);
    else
        figureKeys_->end();
    return true;
}

bool MainWindow::playEvent(const core::event::MoveBegan&) {
    animation_->stopBobbing();
    figureKeys_->end();
    return true;
}

bool MainWindow::playEvent(const core::event::Refusal& refusal) {
    // The box does not hold up this call. Its callback tests the number itself because
    // playedLater() takes a fresh one when called and would not notice a stop that came while the
    // box was open.
    dialogs::openMessageBox(
        this, QString::fromUtf8(refusal.text.data(), qsizetype(refusal.text.size())),
        QStringLiteral("Hinweis"), core::MessageIcon::None, [this, showing = showing_] {
            if (showing == showing_)
                playedLater();
        });
    return false;
}

bool MainWindow::playEvent(const core::event::SeatsChanged&) {
    refreshSeatPanels();
    return true;
}

// Nobody's turn any more.
bool MainWindow::playEvent(const core::event::GameOver&) {
    // Seats count from 1, so 0 matches no panel and every mark goes out.
    markCurrentSeat(0);
    return true;
}

bool MainWindow::playEvent(const core::event::CurrentSeat& seat) {
    markCurrentSeat(seat.seat);
    return true;
}

// A file that cannot be written is reported, and the game goes on once the player read it.
bool MainWindow::playEvent(const core::event::Finished& finish) {
    const core::PlayerSlot& player = state_.players[finish.player];
    store::enterHighScore(highScores_, QString::fromStdString(player.name), finish.points);
    const auto message = store::recordStatistics(state_, finish.player);
    if (!message)
        return true;
    dialogs::openMessageBox(this, message->text, message->caption,
                            message->icon == store::StoreMessage::Icon::Error
                                ? core::MessageIcon::Error
                                : core::MessageIcon::Information,
                            [this, showing = showing_] {
                                if (showing == showing_)
                                    playedLater();
                            });
    return false;
}

bool MainWindow::playEvent(const core::event::Placing& placing) {
    placing_->openPlacing(
        QString::fromUtf8(placing.firstLine.data(), qsizetype(placing.firstLine.size())),
        QString::fromUtf8(placing.secondLine.data(), qsizetype(placing.secondLine.size())),
        dialogs::toImage(placing.picture));
    return false;
}

bool MainWindow::playEvent(const core::event::GameStopped&) {
    stopShowing();
    return true;
}

// Whatever is being shown stops where it is; its end will not be reported.
void MainWindow::stopShowing() {
    // Makes stale the numbers held by open message boxes and by calls queued in playedLater(). The
    // animation and the two timers carry no number, so they are stopped one by one.
    ++showing_;
    animation_->stop();
    figureKeys_->end();
    pauseTimer_.stop();
    dieTimer_.stop();
}

void MainWindow::closeDiceDialog() {
    dice_->stopFade();
    dice_->hide();
}

void MainWindow::refreshSeatPanels() {
    for (int seat = 1; seat <= core::kMaxPlayers; ++seat) {
        const core::PlayerSlot& slot = state_.players[seat];
        SeatPanel* panel = seats_[seat - 1];
        panel->setPlayer(QString::fromStdString(slot.name), slot.points);
        // A seat whose copy went away may be played by the computer here.
        const bool standIn = net_->seatPlayedByComputer(seat);
        // A remote seat the computer stands in for is marked as computer and not as remote.
        panel->setMarks(slot.isRemote && !standIn, slot.isComputer || standIn);
        panel->setAway(net_->secondsAway(seat));
        panel->setVisible(seat <= state_.playerCount);
    }
}

void MainWindow::markCurrentSeat(int seat) {
    for (SeatPanel* panel : seats_)
        panel->setCurrent(panel->seat() == seat);
}

void MainWindow::assignParticipants() {
    // Needs the seats in state_ filled in first; startNewGame() and loadGame() call it then,
    // before the session starts or resumes. Remote and computer seats are left as they are.
    for (int seat = 1; seat <= state_.playerCount; ++seat) {
        const core::PlayerSlot& slot = state_.players[seat];
        if (!slot.isRemote && !slot.isComputer)
            session_.setParticipant(seat, computerPlaysHumans_ ? &autoplayer_ : nullptr);
    }
}

} // namespace zorbel::ui
