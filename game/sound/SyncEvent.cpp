#include "game/sound/SyncEvent.h"

#include <condition_variable>
#include <mutex>

namespace zorbel {

namespace {

// All events share one lock and one condition, so a wait can cover any group of them. They are
// never destroyed: a notify thread may still wait on them when the program ends through exit(),
// and destroying a condition that has a waiter blocks for good.
struct Shared {
    std::mutex lock;
    std::condition_variable changed;
};

Shared& shared() {
    static Shared* const kEvents = new Shared;
    return *kEvents;
}

} // namespace

void SyncEvent::set() {
    {
        std::lock_guard lock(shared().lock);
        signalled_ = true;
    }
    shared().changed.notify_all();
}

void SyncEvent::reset() {
    std::lock_guard lock(shared().lock);
    signalled_ = false;
}

bool SyncEvent::isSet() const {
    std::lock_guard lock(shared().lock);
    return signalled_;
}

std::size_t SyncEvent::waitAny(std::span<SyncEvent* const> events) {
    std::unique_lock lock(shared().lock);
    for (;;) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            SyncEvent& event = *events[i];
            if (event.signalled_) {
                if (event.reset_ == EventReset::Auto)
                    event.signalled_ = false;
                return i;
            }
        }
        shared().changed.wait(lock);
    }
}

} // namespace zorbel
