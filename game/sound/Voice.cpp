/*
 * Resamples one buffer's PCM frames to the device rate and adds them to a stereo float mix. play
 * and stop only change the state; mixInto advances the position, completes a fade-out and sets the
 * notification events. The position is a fractional frame number, while cursors and notification
 * offsets are in bytes, so blockAlign converts between them.
 */
#include "game/sound/Voice.h"

#include "game/sound/DirectSoundTypes.h"

#include <algorithm>
#include <cmath>

namespace zorbel {

namespace {

// Start, end and stop are faded over 2 ms, short enough to keep attacks crisp.
constexpr int kRampsPerSecond = 500;

} // namespace

// The blockAlign test backs the division in the constructor and the byte arithmetic in sampleAt:
// 16-bit stereo must give 2 * 16 / 8 = 4.
bool Voice::canRender(const WaveFormatEx& format) {
    return format.formatTag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8;
}

// A partial frame at the end is dropped by the integer division. A 22050 Hz sound on a 44100 Hz
// device gets a step of 0.5 and a ramp of 44100 / 500 = 88 frames.
Voice::Voice(const WaveFormatEx& format, std::uint32_t bytes, int deviceRate)
    : format_(format)
    , bytes_(bytes)
    , frameCount_(bytes / format.blockAlign)
    , step_(double(format.samplesPerSec) / deviceRate)
    , rampFrames_(std::max(1, deviceRate / kRampsPerSecond)) {}

void Voice::play(bool looping) {
    looping_ = looping;
    // A voice already playing goes on without a new fade-in.
    if (state_ != State::Playing)
        framesSinceStart_ = 0;
    state_ = State::Playing;
}

void Voice::stop() {
    if (state_ != State::Playing)
        return;
    state_ = State::Stopping;
    stopFramesLeft_ = rampFrames_;
}

std::uint32_t Voice::playCursor() const {
    return std::uint32_t(position_) * format_.blockAlign;
}

// Rounds down to a whole frame: with blockAlign 4, offset 7 becomes frame 1 and reads back as 4.
void Voice::setPlayCursor(std::uint32_t offset) {
    position_ = offset / format_.blockAlign;
}

void Voice::setGains(float left, float right) {
    gainLeft_ = left;
    gainRight_ = right;
}

void Voice::setNotifications(std::vector<NotifyPosition> positions) {
    notifications_ = std::move(positions);
}

// Mono ignores `channel`, so both sides get the same sample. 8-bit samples are unsigned around
// 128, so 0 gives -1; 16-bit ones are signed little-endian.
float Voice::sampleAt(std::uint32_t frame, int channel) const {
    const std::uint8_t* sample = bytes_.data() + std::size_t(frame) * format_.blockAlign;
    if (format_.channels == 2)
        sample += channel * format_.bitsPerSample / 8;
    if (format_.bitsPerSample == 8)
        return (int(sample[0]) - 128) / 128.0f;
    return std::int16_t(sample[0] | sample[1] << 8) / 32768.0f;
}

// Advances the fade counters, so it must be called once per output frame, not once per channel.
float Voice::envelope() {
    float envelope = 1;
    if (framesSinceStart_ < rampFrames_) {
        ++framesSinceStart_;
        envelope = float(framesSinceStart_) / rampFrames_;
    }
    if (state_ == State::Stopping)
        envelope *= float(stopFramesLeft_--) / rampFrames_;
    if (!looping_) {
        // Counted in device frames: 100 source frames left at step 0.5 last 200.
        const double framesToEnd = (frameCount_ - position_) / step_;
        if (framesToEnd < rampFrames_)
            envelope *= float(framesToEnd / rampFrames_);
    }
    return envelope;
}

void Voice::mixInto(float* mix, int frames) {
    if (state_ == State::Stopped || frameCount_ == 0)
        return;
    const std::uint32_t endByte = frameCount_ * format_.blockAlign;
    std::uint32_t passedFrom = playCursor();
    for (int i = 0; i < frames; ++i) {
        const auto frame = std::uint32_t(position_);
        const float fraction = float(position_ - frame);
        std::uint32_t next = frame + 1;
        // Interpolation at the last frame wraps to the first when looping and otherwise holds the
        // last one.
        if (next >= frameCount_)
            next = looping_ ? 0 : frame;
        const float gain = envelope();
        for (int channel = 0; channel < 2; ++channel) {
            const float now = sampleAt(frame, channel);
            const float value = now + (sampleAt(next, channel) - now) * fraction;
            mix[2 * i + channel] += value * gain * (channel == 0 ? gainLeft_ : gainRight_);
        }

        position_ += step_;
        if (position_ >= frameCount_) {
            // The tail is reported before the wrap and the range restarts at 0, so offsets on both
            // sides of the loop point are found.
            signalPassed(passedFrom, endByte);
            passedFrom = 0;
            if (!looping_) {
                // A sound that ran out starts from the beginning next time; a stopped one keeps
                // its position.
                position_ = 0;
                finish();
                return;
            }
            position_ = std::fmod(position_, double(frameCount_));
        }
        if (state_ == State::Stopping && stopFramesLeft_ == 0) {
            signalPassed(passedFrom, playCursor());
            finish();
            return;
        }
    }
    signalPassed(passedFrom, playCursor());
}

// The range excludes `toByte`, so an offset on the border of two mixes is signalled once, by the
// later one.
void Voice::signalPassed(std::uint32_t fromByte, std::uint32_t toByte) {
    for (const NotifyPosition& position : notifications_) {
        if (position.offset != kDsbpnOffsetstop && position.offset >= fromByte &&
            position.offset < toByte)
            position.event->set();
    }
}

void Voice::finish() {
    state_ = State::Stopped;
    for (const NotifyPosition& position : notifications_) {
        if (position.offset == kDsbpnOffsetstop)
            position.event->set();
    }
}

} // namespace zorbel
