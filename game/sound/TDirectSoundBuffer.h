#pragma once

#include "game/sound/DirectSoundTypes.h"
#include "game/sound/Voice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace zorbel {

class TDirectSound;
class TNotifyThread;
class TDirectSoundBuffer;

// The part of a buffer locked for writing: up to two regions (the second when the lock
// wraps around the end of the buffer).
struct LockedRegion {
    std::uint8_t* audio1 = nullptr;
    std::uint32_t bytes1 = 0;
    std::uint8_t* audio2 = nullptr;
    std::uint32_t bytes2 = 0;
};

// The position notification interface of a buffer.
class DirectSoundNotify {
public:
    explicit DirectSoundNotify(TDirectSoundBuffer& buffer)
        : buffer_(buffer) {}
    DSResult setNotificationPositions(std::vector<NotifyPosition> positions);

private:
    TDirectSoundBuffer& buffer_;
};

// A sound buffer of a TDirectSound. Secondary buffers hold sample bytes in their own format
// and play them through the mixer; the primary buffer stands for the device's output.
// Every call is checked and raises EDirectSoundError on failure. User-interface thread only.
class TDirectSoundBuffer {
public:
    using NotifyHandler = std::function<void(TDirectSoundBuffer& buffer, int position)>;

    ~TDirectSoundBuffer();
    TDirectSoundBuffer(const TDirectSoundBuffer&) = delete;
    TDirectSoundBuffer& operator=(const TDirectSoundBuffer&) = delete;

    TDirectSound& owner() { return owner_; }
    std::uint32_t flags() const { return flags_; }
    std::uint32_t size() const { return size_; }
    const WaveFormatEx& format() const { return format_; }
    // Absent unless the buffer was created with position notification.
    DirectSoundNotify* notify() { return notify_.get(); }

    LockedRegion lock(std::uint32_t offset, std::uint32_t bytes, std::uint32_t flags);
    void unlock(const LockedRegion& region);
    void play(std::uint32_t flags);
    void stop();
    bool isPlaying();
    void getCurrentPosition(std::uint32_t& playCursor, std::uint32_t& writeCursor);
    void setCurrentPosition(std::uint32_t offset);
    void setVolume(long volume);
    long volume() const { return volume_; }
    void setPan(long pan);
    long pan() const { return pan_; }

    // Replaces the notification thread by one for these offsets (DSBPN_OFFSETSTOP: the stop).
    void setNotifications(std::span<const std::uint32_t> positions);
    void setNotifyHandler(NotifyHandler handler) { notifyHandler_ = std::move(handler); }
    // Called by the notification thread on the user-interface thread.
    void notified(int position);

private:
    friend class TDirectSound;
    friend class DirectSoundNotify;
    TDirectSoundBuffer(TDirectSound& owner, const DSBufferDesc& description);

    Voice& secondaryVoice();
    void applyGains();

    TDirectSound& owner_;
    std::uint32_t flags_;
    std::uint32_t size_;
    WaveFormatEx format_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<DirectSoundNotify> notify_;
    std::unique_ptr<TNotifyThread> notifyThread_;
    NotifyHandler notifyHandler_;
    std::vector<std::uint8_t> lockedBytes_;
    std::uint32_t lockedOffset_ = 0;
    long volume_ = kDsbvolumeMax;
    long pan_ = 0;
};

} // namespace zorbel
