#pragma once

#include "game/ui/dialogs/NetDialogRelay.h"

#include <functional>

// What the game protocol reports: the dialogs' part goes to the dialogs, the board and abort
// reports and the arrival of messages to the main window.
class MainNetObserver : public NetDialogRelay {
public:
    std::function<void()> boardRebuilt;
    std::function<void()> gameAborted;
    std::function<void()> messagesWaiting;

    void boardRebuilt() override {
        if (boardRebuilt)
            boardRebuilt();
    }
    void gameAborted() override {
        if (gameAborted)
            gameAborted();
    }
    void messagesWaiting() override {
        if (messagesWaiting)
            messagesWaiting();
    }
};
