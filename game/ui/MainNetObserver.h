#pragma once

#include "game/ui/dialogs/NetDialogRelay.h"

#include <functional>

namespace zorbel::ui {

// What the game protocol reports: the dialogs' part goes to the dialogs, the board and abort
// reports and the arrival of messages to the main window.
class MainNetObserver : public dialogs::NetDialogRelay {
public:
    std::function<void()> onBoardRebuilt;
    std::function<void()> onGameAborted;
    std::function<void()> onMessagesWaiting;

    void boardRebuilt() override {
        if (onBoardRebuilt)
            onBoardRebuilt();
    }
    void gameAborted() override {
        if (onGameAborted)
            onGameAborted();
    }
    void messagesWaiting() override {
        if (onMessagesWaiting)
            onMessagesWaiting();
    }
};

} // namespace zorbel::ui
