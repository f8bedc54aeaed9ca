// The main window's commands and the input that drives the game.

#include "core/Dice.h"
#include "core/Figures.h"
#include "core/GameSetup.h"
#include "core/MoveRules.h"
#include "core/TurnEngine.h"
#include "display/tKo3Dwimbo.h"
#include "net/NetGame.h"
#include "store/DataFolder.h"
#include "store/SavedGame.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/dialogs/NewGameResult.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TformAnNetzAnmelden.h"
#include "ui/dialogs/TformEinstellungen.h"
#include "ui/dialogs/TformHighSc.h"
#include "ui/dialogs/TformNeuspiel.h"
#include "ui/dialogs/TformSpieStat.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/HelpWindow.h"
#include "ui/main/TformMain.h"

#include <QApplication>

namespace {

const QString kGameFilter = QStringLiteral("Zorbel-Spiele (*.grs)");

// Runs one game step unless another is still under way: a timer tick that arrives during a
// wait or a modal dialog of the game must not start a second one.
class StepGuard {
public:
    // entered_ must take the flag's old value before the body sets it; the other way round no
    // guard would get in.
    explicit StepGuard(bool& stepping)
        : stepping_(stepping)
        , entered_(!stepping) {
        stepping_ = true;
    }
    // Only the guard that got in clears the flag. A nested one leaves it set, so the outer step
    // stays protected until it returns.
    ~StepGuard() {
        if (entered_)
            stepping_ = false;
    }
    bool entered() const { return entered_; }

private:
    bool& stepping_;
    bool entered_;
};

} // namespace

// --- Input ------------------------------------------------------------------------------------

void TformMain::RunActionTick() {
    // Checked before the guard: the step under way may be waiting in a dialog, and
    // endAsRequested() has to close that dialog for the step to end.
    if (endRequested_) {
        endAsRequested();
        return;
    }
    const StepGuard guard(stepping_);
    if (!guard.entered())
        return;
    // Ticks turned away by the guard do not reach this line, so they are dropped and not made up
    // later.
    clock_->advance(tickInterval);
    zorbel::ActionTick(ctx_);
    net_->EndIfGameOver();
}

void TformMain::BoardPress(QPoint viewPoint) {
    const StepGuard guard(stepping_);
    if (!guard.entered())
        return;
    // Any mouse button clicks like the left one.
    const QPoint board = scene_->PickBoardPoint(viewPoint.x(), viewPoint.y());
    // The core works in board coordinates, so the press is first translated by the scene.
    zorbel::BoardClick(ctx_, zorbel::ClickSource::Window, board.x(), board.y());
}

// Serves both the die in the dice dialog and the W key. A roll during another step is dropped, not
// kept for later.
void TformMain::RollClick(int x, int y) {
    const StepGuard guard(stepping_);
    if (!guard.entered())
        return;
    zorbel::DiceClick(ctx_, x, y);
}

// --- Games ------------------------------------------------------------------------------------

void TformMain::NewGame() {
    // The running network game keeps its connections: no second one from the dialog. After a
    // network game the dialog opens local again, as nobody listens any more.
    const bool networkRunning = networkGameRunning();
    if (networkRunning || !net_->IsListening())
        newGame_->applyLayout(TformNeuspiel::Layout::Local);
    newGame_->networkSwitch()->setEnabled(!networkRunning);
    // When the dialog is turned down, the seats, the variant and a running game stay as they are.
    if (!newGame_->ShowNewGame(state_.running))
        return;
    const NewGameResult& result = newGame_->result();
    RememberPictures(result, cache_);
    CloseDiceDialog();
    state_.variant = result.variant;
    FillSeats(result, state_);
    // Here a leader's seats keep the order from the dialog. Shuffling must come before the start
    // notices, so that they go out with the seats settled.
    if (result.shuffle && state_.netMode != zorbel::NetMode::Leader)
        zorbel::ShuffleSeats(state_, random_);
    net_->SendStartNotices();
    zorbel::StartGame(ctx_);
    showBoardPicture();
    scene_->PlaceAllFigures();
    scene_->Tick();
    net_->BeginWhenReady();
}

void TformMain::ShowJoin() {
    // Asked again although the menu greys the command out, because that happens only when the menu
    // opens.
    if (networkGameRunning())
        return;
    join_->ShowJoin();
}

bool TformMain::networkGameRunning() const {
    // Both parts are needed: the abort methods below clear running but leave netMode as it was.
    return state_.running && state_.netMode != zorbel::NetMode::Local;
}

void TformMain::updateNetworkCommands() {
    joinAction_->setEnabled(!networkGameRunning());
}

// A joining copy received the game's variant and seats, or play started.
void TformMain::networkBoardRebuilt() {
    showBoardPicture();
    scene_->PlaceAllFigures();
    RefreshSeatPanels();
    scene_->Tick();
}

void TformMain::networkGameAborted() {
    // Unlike abortGame() this does not call net_->Abort(), since the news came from the network
    // object itself.
    state_.running = false;
    CloseDiceDialog();
    showFiguresAtRest();
    RefreshSeatPanels();
}

void TformMain::AbortOrQuit() {
    // One command with two meanings: without a game it closes the program, with one it only aborts
    // the game and the window stays open.
    if (!state_.running) {
        close();
        return;
    }
    if (dialogs::messageBox(this,
                            QStringLiteral("Sind Sie sicher, dass Sie das laufende Spiel\r"
                                           "abbrechen wollen?"),
                            QStringLiteral("Frage"), zorbel::MessageIcon::Question,
                            zorbel::MessageButtons::YesNo) != zorbel::MessageAnswer::Yes)
        return;
    abortGame();
}

// Other copies in a network game are told, as when the user aborts.
void TformMain::abortGame() {
    // Comes first, while state_ still describes the running game.
    net_->Abort();
    state_.running = false;
    CloseDiceDialog();
    showFiguresAtRest();
}

void TformMain::RequestEnd() {
    // Only leaves a note for RunActionTick(). It stays set until the window has closed, so each
    // tick tries again.
    endRequested_ = true;
}

// A dialog is closed as if the user pressed Escape; the game step it belongs to then runs to its
// end before the window closes.
void TformMain::endAsRequested() {
    // Closes one dialog per tick: with two open on top of each other, the second goes at a later
    // tick.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        return;
    }
    const StepGuard guard(stepping_);
    // The dialog is gone but its step has not returned yet; the next tick tries again.
    if (!guard.entered())
        return;
    // Needed before close(), as closeEvent() refuses while a game is running.
    if (state_.running)
        abortGame();
    if (close())
        endRequested_ = false;
}

// After an abort no figure may go on bobbing or carry an arrow.
void TformMain::showFiguresAtRest() {
    state_.clickMode = zorbel::ClickMode::None;
    for (int player = 1; player <= state_.playerCount; ++player) {
        for (int figure = 1; figure <= state_.board.figureCount; ++figure) {
            const int field = state_.players[player].figures[figure];
            // A figure whose entry is not a field of the board is passed over, since it has no
            // coordinates to be shown at. Hop 0 puts the others flat on their field.
            if (state_.board.IsField(field))
                scene_->ShowFigureHop(player, figure, 0, state_.board[field].x,
                                      state_.board[field].y);
        }
    }
    scene_->Tick();
}

void TformMain::showBoardPicture() {
    scene_->ShowBoardPicture(gradientColours());
}

QString TformMain::gameFolder() const {
    return store::dataFolderOrDocuments();
}

bool TformMain::saveGame() {
    // Asked before the file dialog, so nobody picks a name for a game that cannot be saved.
    if (const auto refusal = store::refuseSavingWithoutGame(state_)) {
        showStoreMessage(*refusal);
        return false;
    }
    const QString path = zorbel::askForFile(
        this, {zorbel::FileRequest::Kind::Save, QStringLiteral("Ein KRAX-Spiel speichern..."),
               gameFolder(), kGameFilter, QStringLiteral("grs")});
    // An empty path means the file dialog was turned down, so no message follows.
    if (path.isEmpty())
        return false;
    const store::SavedGameResult result = store::writeSavedGame(path, state_);
    showStoreMessage(result.message);
    return result.ok;
}

bool TformMain::loadGame() {
    const QString path = zorbel::askForFile(this, {zorbel::FileRequest::Kind::Open,
                                                   QStringLiteral("Ein KRAX-Spiel laden..."),
                                                   gameFolder(),
                                                   kGameFilter,
                                                   {}});
    if (path.isEmpty())
        return false;
    const store::SavedGameResult result = store::readSavedGame(path, state_);
    // On failure only the message appears; dice dialog, picture and figures are left alone.
    if (!result.ok) {
        showStoreMessage(result.message);
        return false;
    }
    CloseDiceDialog();
    // All figures go first and only those of the loaded game come back, so none of the previous
    // game stays on the board.
    scene_->HideAllFigures();
    showBoardPicture();
    scene_->PlaceGameFigures();
    scene_->Tick();
    showStoreMessage(result.message);
    RefreshSeatPanels();
    MarkCurrentSeat(state_.currentPlayer);
    // Set last, when the board and the seats already show the loaded game; the phase is worked out
    // from the state just read.
    zorbel::SetPhase(state_, zorbel::ResumingPhase(state_));
    return true;
}

// --- Other windows ----------------------------------------------------------------------------

void TformMain::ShowHelp(const QString& topic) {
    // Two different failures: no help pages at all, or pages without the topic asked for below.
    if (!help_->hasPages()) {
        dialogs::messageBox(
            this,
            QStringLiteral("Die Komponente, die die Anzeige der Html-Hilfe steuert,\rkonnte auf "
                           "Ihrem System nicht gefunden werden.\rVerwenden Sie stattdessen die "
                           "konventionelle Windows-Hilfe für dieses Ostrak-Software-Programm "
                           "(*.hlp)"),
            QString(), zorbel::MessageIcon::None);
        return;
    }
    if (!help_->showTopic(topic))
        dialogs::messageBox(this,
                            QStringLiteral("Funktion HtmlHelp() konnte nicht gefunden werden."),
                            QString(), zorbel::MessageIcon::None);
}

void TformMain::ShowStatistics() {
    statistics_->ShowStatistics();
}

void TformMain::ShowHighScores() {
    highScoreDialog_->ShowHighScores();
}

void TformMain::ShowSettings() {
    // The dialog writes into settings_, so the old colours are kept here for the comparison.
    const store::GameSettings before = settings_;
    if (settingsDialog_->showSettings(settings_, store_)) {
        applyRuleSettings();
        // The board picture is drawn anew only for a changed gradient colour. View sliders need
        // nothing here, as they have acted through their signal already.
        if (settings_.Farbverlauf1 != before.Farbverlauf1 ||
            settings_.Farbverlauf2 != before.Farbverlauf2)
            showBoardPicture();
    }
    update();
}

void TformMain::ShowAbout() {
    about_->ShowAbout();
}

void TformMain::ToggleBackgroundCover() {
    // The new state is not stored here; writeSettingsAtClose() asks the cover for it.
    cover_.ToggleBackgroundCover();
}

void TformMain::ChooseBackgroundColour() {
    cover_.ChooseBackgroundColour();
    settings_.higrufarbe = cover_.colour();
}
