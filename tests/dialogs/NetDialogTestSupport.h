#pragma once

#include "game/core/GameSession.h"
#include "game/net/NetGame.h"
#include "game/ui/dialogs/NetDialogRelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <thread>

// One copy of the game as far as its network dialogs see it: session and protocol, with the
// protocol's reports going to the dialogs and the action timer running, as in the program.
struct NetCopy : zorbel::ui::dialogs::NetDialogRelay {
    explicit NetCopy(std::uint64_t seed)
        : random(seed) {
        QObject::connect(&actionTimer, &QTimer::timeout, [this] {
            session.tick();
            net.afterTick();
        });
        actionTimer.start(10);
    }

    void messagesWaiting() override { net.handleWaitingMessages(); }
    void notice(const std::string& text, const std::string& caption,
                zorbel::core::MessageIcon) override {
        notices.push_back({text, caption});
    }

    zorbel::core::GameRandom random;
    zorbel::core::GameSession session{random};
    zorbel::core::GameState& state = session.state();
    zorbel::net::NetGame net{session, *this};
    std::vector<std::pair<std::string, std::string>> notices;
    QTimer actionTimer;
};

// Lets the network threads hand their messages over until the condition holds; false when it
// never does (a guard against hanging, not a time limit of the behaviour).
template <typename Condition> bool runUntil(Condition condition) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::yield();
    }
    return true;
}
