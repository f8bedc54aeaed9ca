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
    std::function<void()> onSeatsChanged;
    std::function<void()> onGameStarting;
    std::function<void(const std::string&, const std::string&, core::MessageIcon)> onNotice;

    void seatsChanged() override {
        if (onSeatsChanged)
            onSeatsChanged();
    }
    void networkGameStarting() override {
        NetDialogRelay::networkGameStarting();
        if (onGameStarting)
            onGameStarting();
    }
    void notice(const std::string& text, const std::string& caption,
                core::MessageIcon icon) override {
        if (onNotice)
            onNotice(text, caption, icon);
    }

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
