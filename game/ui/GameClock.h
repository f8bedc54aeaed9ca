#pragma once

#include <QElapsedTimer>
#include <cstdint>

namespace zorbel::ui {

// The game's milliseconds and its blocking waits. A wait holds the game where it is but keeps
// the window alive: timers and paint events run, user input waits until it is over.
class GameClock {
public:
    virtual ~GameClock() = default;
    virtual std::int64_t now() const = 0;
    virtual void wait(int milliseconds) = 0;
    // The action timer's step; only a virtual clock moves with it.
    virtual void advance(int /*milliseconds*/) {}
};

class RealClock : public GameClock {
public:
    RealClock();
    std::int64_t now() const override;
    void wait(int milliseconds) override;

private:
    QElapsedTimer started_;
};

// For tests: a wait or an action tick moves the time on at once, so a whole game plays in a
// fraction of its real duration and always the same way.
class VirtualClock : public GameClock {
public:
    std::int64_t now() const override { return now_; }
    void wait(int milliseconds) override;
    void advance(int milliseconds) override { now_ += milliseconds; }

private:
    std::int64_t now_ = 0;
};

} // namespace zorbel::ui
