#include "game/ui/Autoplay.h"

#include "game/core/ComputerPlayer.h"
#include "game/core/NetSync.h"
#include "game/display/BoardView.h"
#include "game/ui/MainWindow.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "widgets/Button.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

namespace zorbel::ui {

namespace {

// A left-button press, as the mouse gives it, at a point of the widget.
void pressAt(QWidget* widget, QPoint point) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), widget->mapToGlobal(QPointF(point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point),
                        widget->mapToGlobal(QPointF(point)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

QAbstractButton* defaultButton(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        if (QPushButton* button = box->defaultButton())
            return button;
        return box->escapeButton();
    }
    for (widgets::Button* button : dialog->findChildren<widgets::Button*>()) {
        if (button->isDefault())
            return button;
    }
    return nullptr;
}

} // namespace

Autoplay::Autoplay(MainWindow& window, int pauseMilliseconds)
    : QObject(&window)
    , window_(window)
    , pause_(pauseMilliseconds) {
    timer_.setInterval(kLookInterval);
    connect(&timer_, &QTimer::timeout, this, &Autoplay::look);
    timer_.start();
    waiting_.start();
}

bool Autoplay::ownSeatToPlay() const {
    const core::GameState& state = window_.state();
    if (!state.running || !core::seatsInRange(state))
        return false;
    const core::PlayerSlot& player = state.current();
    return !player.isRemote && !player.isComputer;
}

Autoplay::Wait Autoplay::currentWait(QWidget*& dialog) const {
    // Only the dialogs of the game itself; the new-game dialog is someone else's to fill in.
    dialog = QApplication::activeModalWidget();
    if (dialog && dialog->isVisible() &&
        (qobject_cast<QMessageBox*>(dialog) || qobject_cast<dialogs::PlacingDialog*>(dialog)))
        return Wait::Dialog;
    dialog = nullptr;
    if (!ownSeatToPlay())
        return Wait::Nothing;
    const core::GameState& state = window_.state();
    if (state.diceArmed && window_.diceDialog()->isVisible())
        return Wait::Roll;
    const bool clickWanted = state.clickMode == core::ClickMode::Enter ||
                             state.clickMode == core::ClickMode::Move ||
                             state.clickMode == core::ClickMode::ClearStart;
    if (state.phase == core::TurnPhase::AwaitMove && clickWanted && !state.moveDone &&
        core::otherSeatsReady(state))
        return Wait::Click;
    return Wait::Nothing;
}

void Autoplay::look() {
    QWidget* dialog = nullptr;
    const Wait wait = currentWait(dialog);
    // A roll or a click runs a game step that may wait with events running; meanwhile only a
    // dialog that step opens is answered.
    if (acting_ && wait != Wait::Dialog)
        return;
    if (wait != wait_ || dialog != dialog_) {
        wait_ = wait;
        dialog_ = dialog;
        waiting_.restart();
        return;
    }
    if (wait == Wait::Nothing || waiting_.elapsed() < pause_)
        return;
    // A click that came while the game was busy is dropped there; the pause starts over, and
    // if the wait is still the same the click comes again.
    waiting_.restart();
    if (wait == Wait::Dialog) {
        answerDialog(dialog);
        return;
    }
    const QScopedValueRollback acting(acting_, true);
    if (wait == Wait::Roll)
        rollDie();
    else
        clickFigure();
}

void Autoplay::answerDialog(QWidget* dialog) {
    if (QAbstractButton* button = defaultButton(dialog))
        button->click();
}

void Autoplay::rollDie() {
    dialogs::DiceWindow* dice = window_.diceDialog();
    pressAt(dice, dialogs::DiceWindow::kDieArea.center());
}

void Autoplay::clickFigure() {
    // The computer's choice on a copy of the state: looking must not change the game.
    core::GameState look = window_.state();
    const int field = core::computerClickField(look, window_.rules());
    if (!look.board.isField(field))
        return;
    // Where the figure shows: a figure in front may cover the field it stands on.
    display::BoardView* scene = window_.scene();
    const QPoint point = scene->windowPointForField(field);
    if (scene->rect().contains(point))
        pressAt(scene, point);
}

} // namespace zorbel::ui
