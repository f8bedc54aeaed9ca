/*
 * Collects calls from other threads in a locked deque and runs them in posting order.
 */
#include "game/sound/UiThreadQueue.h"

namespace zorbel {

UiThreadQueue& UiThreadQueue::instance() {
    static UiThreadQueue queue;
    return queue;
}

void UiThreadQueue::post(std::function<void()> call) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(lock_);
        calls_.push_back(std::move(call));
        // Copied under the lock but called after it is released, so the wake-up may use the queue
        // without deadlock.
        wakeUp = wakeUp_;
    }
    posted_.notify_all();
    if (wakeUp)
        wakeUp();
}

void UiThreadQueue::setWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(lock_);
    wakeUp_ = std::move(wakeUp);
}

std::size_t UiThreadQueue::runPending() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(lock_);
        // Taking the whole batch first lets a call post again; that new call waits for the next
        // run.
        calls.swap(calls_);
    }
    for (auto& call : calls)
        call();
    return calls.size();
}

std::size_t UiThreadQueue::waitAndRunPending(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(lock_);
        posted_.wait_for(lock, timeout, [this] { return !calls_.empty(); });
    }
    return runPending();
}

} // namespace zorbel
