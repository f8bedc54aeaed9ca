#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace zorbel {

// Calls handed from worker threads to the user-interface thread. The user interface
// installs a wake-up that schedules RunPending on its own thread (for Qt a queued call);
// without one, the user-interface thread drains the queue itself.
class UiThreadQueue {
public:
    static UiThreadQueue& instance();

    // Any thread.
    void post(std::function<void()> call);
    void setWakeUp(std::function<void()> wakeUp);

    // User-interface thread: runs every call posted so far; returns how many ran.
    std::size_t runPending();
    // As RunPending, first waiting up to `timeout` for a call when none is pending.
    std::size_t waitAndRunPending(std::chrono::milliseconds timeout);

private:
    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> calls_;
    std::function<void()> wakeUp_;
};

} // namespace zorbel
