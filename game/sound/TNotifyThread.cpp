/*
 * Carries position events from a worker thread to the user-interface thread. The worker waits on
 * one event per position plus a stop event, and posts the index of each position that fires.
 */
#include "game/sound/TNotifyThread.h"

#include "game/sound/DirectSoundErrors.h"
#include "game/sound/TDirectSoundBuffer.h"
#include "game/sound/UiThreadQueue.h"

namespace zorbel {

TNotifyThread::TNotifyThread(TDirectSoundBuffer& buffer, std::span<const std::uint32_t> positions)
    : buffer_(buffer) {
    if (positions.size() > kMaxPositions)
        throw EDelphiDirectSoundError("Notification positions exceed maximum of " +
                                      std::to_string(kMaxPositions));
    std::vector<NotifyPosition> notifications;
    for (std::uint32_t offset : positions) {
        // Events keep the order of `positions`, so an event's index is its position's index. Auto
        // reset lets the same position fire again.
        positionEvents_.push_back(std::make_shared<SyncEvent>(EventReset::Auto));
        notifications.push_back({offset, positionEvents_.back()});
    }
    checkDirectSound(buffer.notify()->setNotificationPositions(std::move(notifications)));
}

TNotifyThread::~TNotifyThread() {
    *alive_ = false;
    stopEvent_.set();
    if (thread_.joinable())
        thread_.join();
}

void TNotifyThread::start() {
    thread_ = std::thread(&TNotifyThread::execute, this);
}

void TNotifyThread::execute() {
    std::vector<SyncEvent*> events;
    for (const auto& event : positionEvents_)
        events.push_back(event.get());
    events.push_back(&stopEvent_);

    for (;;) {
        const std::size_t fired = SyncEvent::waitAny(events);
        // The stop event is last: with two positions, 0 and 1 are positions and 2 ends the thread.
        if (fired == positionEvents_.size())
            return;
        // A posted call may outlive this object, so it shares the flag and tests it before
        // touching the buffer.
        UiThreadQueue::instance().post([alive = alive_, &buffer = buffer_, fired] {
            if (*alive)
                buffer.notified(int(fired));
        });
    }
}

} // namespace zorbel
