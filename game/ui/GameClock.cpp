#include "game/ui/GameClock.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

namespace zorbel::ui {

namespace {

// Paint and timer events only: a click or a key during a wait must not start another move.
void keepPainting() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

RealClock::RealClock() {
    started_.start();
}

std::int64_t RealClock::now() const {
    return started_.elapsed();
}

void RealClock::wait(int milliseconds) {
    const std::int64_t end = now() + std::max(milliseconds, 0);
    for (;;) {
        keepPainting();
        const std::int64_t left = end - now();
        if (left <= 0)
            return;
        QThread::msleep(static_cast<unsigned long>(std::min<std::int64_t>(left, 5)));
    }
}

void VirtualClock::wait(int milliseconds) {
    now_ += std::max(milliseconds, 0);
    keepPainting();
}

} // namespace zorbel::ui
