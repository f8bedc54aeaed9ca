#include "game/sound/UiThreadQueue.h"

namespace zorbel {

UiThreadQueue& UiThreadQueue::Instance() {
    static UiThreadQueue queue;
    return queue;
}

void UiThreadQueue::Post(std::function<void()> call) {
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(lock_);
        calls_.push_back(std::move(call));
        wakeUp = wakeUp_;
    }
    posted_.notify_all();
    if (wakeUp)
        wakeUp();
}

void UiThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
    std::lock_guard lock(lock_);
    wakeUp_ = std::move(wakeUp);
}

std::size_t UiThreadQueue::RunPending() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(lock_);
        calls.swap(calls_);
    }
    for (auto& call : calls)
        call();
    return calls.size();
}

std::size_t UiThreadQueue::WaitAndRunPending(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(lock_);
        posted_.wait_for(lock, timeout, [this] { return !calls_.empty(); });
    }
    return RunPending();
}

} // namespace zorbel
