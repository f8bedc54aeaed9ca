#pragma once

#include "game/core/GameContext.h"
#include "game/core/HeadlessHost.h"
#include "game/net/NetGame.h"
#include "game/ui/dialogs/NetDialogRelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>

// One copy of the game as far as its network dialogs see it: state, host and protocol, with
// the protocol's reports going to the dialogs as in the program.
struct NetCopy : zorbel::ui::dialogs::NetDialogRelay {
    explicit NetCopy(std::uint64_t seed)
        : random(seed) {}

    void messagesWaiting() override { net.handleWaitingMessages(); }

    zorbel::core::GameState state;
    zorbel::core::HeadlessHost host;
    zorbel::core::GameRandom random;
    zorbel::core::RuleSettings rules;
    zorbel::core::GameContext ctx{state, host, random, rules};
    zorbel::net::NetGame net{ctx, *this};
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
