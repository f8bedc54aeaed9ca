/*
 * A busy flag refuses nested steps; it is set for the step and again for the catch-up.
 */
#include "game/ui/GameSteps.h"

namespace zorbel::ui {

bool GameSteps::run(const std::function<void()>& step) {
    if (busy_)
        return false;
    runMarked(step);
    if (catchUp_)
        runMarked(catchUp_);
    return true;
}

void GameSteps::runMarked(const std::function<void()>& step) {
    busy_ = true;
    step();
    busy_ = false;
}

} // namespace zorbel::ui
