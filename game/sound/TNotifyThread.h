#pragma once

#include "game/sound/SyncEvent.h"

#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace zorbel {

class TDirectSoundBuffer;

// Waits for the notification positions of one buffer and reports each one that fires to the
// buffer's handler on the user-interface thread. Created and destroyed on that thread.
class TNotifyThread {
public:
    static constexpr std::size_t kMaxPositions = 64;

    // Created suspended: checks the positions and hands them with their events to the
    // buffer's notify interface; Start runs the thread.
    TNotifyThread(TDirectSoundBuffer& buffer, std::span<const std::uint32_t> positions);
    // Terminates the thread; reports not yet delivered are dropped.
    ~TNotifyThread();
    TNotifyThread(const TNotifyThread&) = delete;
    TNotifyThread& operator=(const TNotifyThread&) = delete;

    void start();

private:
    void execute();

    TDirectSoundBuffer& buffer_;
    SyncEvent stopEvent_{EventReset::Manual};
    std::vector<std::shared_ptr<SyncEvent>> positionEvents_;
    // Read and cleared only on the user-interface thread.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread thread_;
};

} // namespace zorbel
