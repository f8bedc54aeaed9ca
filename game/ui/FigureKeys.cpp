/*
 * Lets the keyboard choose a figure between begin and end. keyPressed checks that a choice is
 * really open, then either moves the highlight, which the view keeps, or passes the field of a
 * figure to the choose function. A false result leaves the key to the window.
 */
#include "game/ui/FigureKeys.h"

#include "game/core/MoveRules.h"
#include "game/display/BoardView.h"

#include <QKeyEvent>
#include <algorithm>

namespace zorbel::ui {

FigureKeys::FigureKeys(display::BoardView& view, const core::GameState& state,
                       std::function<void(int field)> choose)
    : view_(view)
    , state_(state)
    , choose_(std::move(choose)) {}

void FigureKeys::begin(int player) {
    end();
    player_ = player;
}

void FigureKeys::end() {
    player_ = 0;
    view_.clearKeyboardHighlight();
}

bool FigureKeys::choosing() const {
    // begin alone is not enough: the game may have moved on before end is called, so the state is
    // asked at every key. Player 0 means nobody chooses.
    return player_ != 0 && state_.running && state_.phase == core::TurnPhase::AwaitMove &&
           !state_.moveDone && state_.currentPlayer == player_;
}

bool FigureKeys::keyPressed(const QKeyEvent& key) {
    if (!choosing())
        return false;
    // Combinations with Ctrl, Alt or Meta stay the menus' and shortcuts'.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        stepHighlight(1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        stepHighlight(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!view_.keyboardHighlight())
            return false;
        // A key held down chooses once; its repeats would only queue refusals.
        if (!key.isAutoRepeat())
            chooseFigure(view_.keyboardHighlight()->figure);
        return true;
    default:
        break;
    }
    // Digit codes follow one another, so Key_3 gives 3; other keys fall outside the range and are
    // left to the window.
    const int figure = key.key() - Qt::Key_0;
    if (figure < 1 || figure > std::min(kHighestFigureKey, state_.board.figureCount))
        return false;
    if (!key.isAutoRepeat())
        chooseFigure(figure);
    return true;
}

// The first step shows the first choosable figure; later ones go round in figure order.
void FigureKeys::stepHighlight(int direction) {
    const std::vector<int> figures = core::choosableFigures(state_);
    if (figures.empty())
        return;
    const int count = static_cast<int>(figures.size());
    int next = 0;
    if (const auto shown = view_.keyboardHighlight()) {
        const auto at = std::find(figures.begin(), figures.end(), shown->figure);
        // With figures 1, 3 and 4, a step back from 1 gives (0 - 1 + 3) % 3 = 2, figure 4; without
        // adding count the index would be negative. A highlighted figure no longer choosable leads
        // to the first.
        if (at != figures.end())
            next = (static_cast<int>(at - figures.begin()) + direction + count) % count;
    }
    view_.setKeyboardHighlight(player_, figures[static_cast<std::size_t>(next)]);
}

void FigureKeys::chooseFigure(int figure) {
    const int field = state_.players[player_].figures[figure];
    // A figure on no field is passed over, though its key still counts as taken.
    if (state_.board.isField(field))
        choose_(field);
}

} // namespace zorbel::ui
