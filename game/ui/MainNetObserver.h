/*
 * Turns the reports of the game protocol into std::function callbacks that the main window fills
 * in. An override tests its callback before calling it, because calling an empty std::function
 * throws std::bad_function_call; a report nobody has asked for is simply dropped. The callbacks
 * run directly on the reporter's call stack, not later from the event loop. Except for the start
 * of a network game, the overrides here do not call the relay's own version.
 */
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
    std::function<void(int seat, int secondsLeft)> onSeatAway;
    std::function<void(int seat)> onSeatBack;
    std::function<void(int seat)> onSeatToComputer;
    std::function<void()> onLeaderLost;

    void seatsChanged() override {
        if (onSeatsChanged)
            onSeatsChanged();
    }
    void networkGameStarting() override {
        // The relay has its turn first, so the dialogs' part of the start is done before the
        // window's callback runs. This call also happens when no callback is set.
        NetDialogRelay::networkGameStarting();
        if (onGameStarting)
            onGameStarting();
    }
    void notice(const std::string& text, const std::string& caption,
                core::MessageIcon icon) override {
        if (onNotice)
            onNotice(text, caption, icon);
    }

    void seatAway(int seat, int secondsLeft) override {
        if (onSeatAway)
            onSeatAway(seat, secondsLeft);
    }
    void seatBack(int seat) override {
        if (onSeatBack)
            onSeatBack(seat);
    }
    void seatToComputer(int seat) override {
        if (onSeatToComputer)
            onSeatToComputer(seat);
    }
    void leaderLost() override {
        if (onLeaderLost)
            onLeaderLost();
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
