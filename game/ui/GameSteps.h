#pragma once

#include <functional>

namespace zorbel::ui {

// Runs the game's handlers one at a time: an action tick, a click on the board or the die, the
// network messages, a command that changes the game. A handler may wait with the window kept
// alive (an animation, the dice fade, a modal box), and what asks to run from that nested event
// loop is refused, so that no game logic ever runs inside another. Refused ticks and clicks are
// dropped (the next ones come soon enough); network messages stay queued and are handled, in
// order, by the catch-up that follows every handler.
class GameSteps {
public:
    // Runs the step and then the catch-up, unless a step is under way; false when refused.
    bool run(const std::function<void()>& step);
    bool busy() const { return busy_; }
    void setCatchUp(std::function<void()> catchUp) { catchUp_ = std::move(catchUp); }

private:
    void runMarked(const std::function<void()>& step);

    std::function<void()> catchUp_;
    bool busy_ = false;
};

} // namespace zorbel::ui
