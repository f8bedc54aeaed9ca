#include "sound/SyncEvent.h"

#include <condition_variable>
#include <mutex>

namespace zorbel {

namespace {

// All events share one lock and one condition, so a wait can cover any group of them.
std::mutex eventLock;
std::condition_variable eventChanged;

} // namespace

void SyncEvent::Set() {
    {
        std::lock_guard lock(eventLock);
        signalled_ = true;
    }
    eventChanged.notify_all();
}

void SyncEvent::Reset() {
    std::lock_guard lock(eventLock);
    signalled_ = false;
}

bool SyncEvent::IsSet() const {
    std::lock_guard lock(eventLock);
    return signalled_;
}

std::size_t SyncEvent::WaitAny(std::span<SyncEvent* const> events) {
    std::unique_lock lock(eventLock);
    for (;;) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            SyncEvent& event = *events[i];
            if (event.signalled_) {
                if (event.reset_ == EventReset::Auto)
                    event.signalled_ = false;
                return i;
            }
        }
        eventChanged.wait(lock);
    }
}

} // namespace zorbel
