#pragma once

#include <cstddef>
#include <span>

namespace zorbel {

enum class EventReset { Manual, Auto };

// An event in the manner of Win32 events: set from any thread, waited for in groups.
// An auto-reset event is cleared again by the wait it ends.
class SyncEvent {
public:
    explicit SyncEvent(EventReset reset)
        : reset_(reset) {}
    SyncEvent(const SyncEvent&) = delete;
    SyncEvent& operator=(const SyncEvent&) = delete;

    void set();
    void reset();
    bool isSet() const;

    // Blocks until one of `events` is set and returns its index (the lowest, if several are).
    static std::size_t waitAny(std::span<SyncEvent* const> events);

private:
    EventReset reset_;
    bool signalled_ = false;
};

} // namespace zorbel
