#pragma once

#include "game/core/GameState.h"

#include <functional>
#include <vector>

class QKeyEvent;

namespace zorbel::display {
class BoardView;
} // namespace zorbel::display

namespace zorbel::ui {

// The figure choice without the mouse, while the person at this window is to choose: the number
// keys choose the current player's figure of that number; Tab, Backtab and the arrow keys move a
// highlight over the figures that may be chosen, and Enter or Space takes it. A choice is handed
// on as the field the figure stands on, so that the game judges it like a click there.
class FigureKeys {
public:
    // Figures are numbered 1 to 5 at most, one digit each.
    static constexpr int kHighestFigureKey = 5;

    FigureKeys(display::BoardView& view, const core::GameState& state,
               std::function<void(int field)> choose);

    // The person at this window is to choose a figure of the player.
    void begin(int player);
    // No choice for the keys any more: they are left to the window, and the highlight goes.
    void end();
    // A key pressed on the board; true when the figure choice took it.
    bool keyPressed(const QKeyEvent& key);

private:
    bool choosing() const;
    void stepHighlight(int direction);
    void chooseFigure(int figure);

    display::BoardView& view_;
    const core::GameState& state_;
    std::function<void(int field)> choose_;
    int player_ = 0;
};

} // namespace zorbel::ui
