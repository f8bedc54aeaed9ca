#pragma once

#include "game/sound/SyncEvent.h"
#include "game/sound/WaveFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zorbel {

// A notification position: `event` is set when playback passes `offset` (a byte offset in
// the buffer, or DSBPN_OFFSETSTOP for the stop of playback).
struct NotifyPosition {
    std::uint32_t offset = 0;
    std::shared_ptr<SyncEvent> event;
};

// The playback state of one secondary buffer: its sample bytes in their own format, the play
// cursor, gains and notifications. The mixer renders it into the device's stereo float mix.
// Every member is used under the mixer's lock.
class Voice {
public:
    // A format the voice can render: 8 or 16 bit PCM, mono or stereo.
    static bool canRender(const WaveFormatEx& format);

    Voice(const WaveFormatEx& format, std::uint32_t bytes, int deviceRate);

    std::vector<std::uint8_t>& bytes() { return bytes_; }
    void play(bool looping);
    // Fades out over a few milliseconds, then stops and signals the stop notification.
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    std::uint32_t playCursor() const;
    void setPlayCursor(std::uint32_t offset);
    void setGains(float left, float right);
    void setNotifications(std::vector<NotifyPosition> positions);

    // Adds the voice's next `frames` stereo frames to `mix`.
    void mixInto(float* mix, int frames);

private:
    enum class State { Stopped, Playing, Stopping };

    float sampleAt(std::uint32_t frame, int channel) const;
    float envelope();
    void signalPassed(std::uint32_t fromByte, std::uint32_t toByte);
    void finish();

    WaveFormatEx format_;
    std::vector<std::uint8_t> bytes_;
    std::uint32_t frameCount_;
    double step_;
    int rampFrames_;
    double position_ = 0;
    State state_ = State::Stopped;
    bool looping_ = false;
    int framesSinceStart_ = 0;
    int stopFramesLeft_ = 0;
    float gainLeft_ = 1;
    float gainRight_ = 1;
    std::vector<NotifyPosition> notifications_;
};

} // namespace zorbel
