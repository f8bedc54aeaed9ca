#include "game/sound/Voice.h"

#include "game/sound/DirectSoundTypes.h"

#include <algorithm>
#include <cmath>

namespace zorbel {

namespace {

// Start, end and stop are faded over 2 ms, short enough to keep attacks crisp.
constexpr int RampsPerSecond = 500;

} // namespace

bool Voice::CanRender(const WaveFormatEx& format) {
    return format.formatTag == WaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8;
}

Voice::Voice(const WaveFormatEx& format, std::uint32_t bytes, int deviceRate)
    : format_(format)
    , bytes_(bytes)
    , frameCount_(bytes / format.blockAlign)
    , step_(double(format.samplesPerSec) / deviceRate)
    , rampFrames_(std::max(1, deviceRate / RampsPerSecond)) {}

void Voice::Play(bool looping) {
    looping_ = looping;
    if (state_ != State::Playing)
        framesSinceStart_ = 0;
    state_ = State::Playing;
}

void Voice::Stop() {
    if (state_ != State::Playing)
        return;
    state_ = State::Stopping;
    stopFramesLeft_ = rampFrames_;
}

std::uint32_t Voice::PlayCursor() const {
    return std::uint32_t(position_) * format_.blockAlign;
}

void Voice::SetPlayCursor(std::uint32_t offset) {
    position_ = offset / format_.blockAlign;
}

void Voice::SetGains(float left, float right) {
    gainLeft_ = left;
    gainRight_ = right;
}

void Voice::SetNotifications(std::vector<NotifyPosition> positions) {
    notifications_ = std::move(positions);
}

float Voice::SampleAt(std::uint32_t frame, int channel) const {
    const std::uint8_t* sample = bytes_.data() + std::size_t(frame) * format_.blockAlign;
    if (format_.channels == 2)
        sample += channel * format_.bitsPerSample / 8;
    if (format_.bitsPerSample == 8)
        return (int(sample[0]) - 128) / 128.0f;
    return std::int16_t(sample[0] | sample[1] << 8) / 32768.0f;
}

float Voice::Envelope() {
    float envelope = 1;
    if (framesSinceStart_ < rampFrames_) {
        ++framesSinceStart_;
        envelope = float(framesSinceStart_) / rampFrames_;
    }
    if (state_ == State::Stopping)
        envelope *= float(stopFramesLeft_--) / rampFrames_;
    if (!looping_) {
        const double framesToEnd = (frameCount_ - position_) / step_;
        if (framesToEnd < rampFrames_)
            envelope *= float(framesToEnd / rampFrames_);
    }
    return envelope;
}

void Voice::MixInto(float* mix, int frames) {
    if (state_ == State::Stopped || frameCount_ == 0)
        return;
    const std::uint32_t endByte = frameCount_ * format_.blockAlign;
    std::uint32_t passedFrom = PlayCursor();
    for (int i = 0; i < frames; ++i) {
        const auto frame = std::uint32_t(position_);
        const float fraction = float(position_ - frame);
        std::uint32_t next = frame + 1;
        if (next >= frameCount_)
            next = looping_ ? 0 : frame;
        const float envelope = Envelope();
        for (int channel = 0; channel < 2; ++channel) {
            const float now = SampleAt(frame, channel);
            const float value = now + (SampleAt(next, channel) - now) * fraction;
            mix[2 * i + channel] += value * envelope * (channel == 0 ? gainLeft_ : gainRight_);
        }

        position_ += step_;
        if (position_ >= frameCount_) {
            SignalPassed(passedFrom, endByte);
            passedFrom = 0;
            if (!looping_) {
                position_ = 0;
                Finish();
                return;
            }
            position_ = std::fmod(position_, double(frameCount_));
        }
        if (state_ == State::Stopping && stopFramesLeft_ == 0) {
            SignalPassed(passedFrom, PlayCursor());
            Finish();
            return;
        }
    }
    SignalPassed(passedFrom, PlayCursor());
}

void Voice::SignalPassed(std::uint32_t fromByte, std::uint32_t toByte) {
    for (const NotifyPosition& position : notifications_) {
        if (position.offset != DSBPN_OFFSETSTOP && position.offset >= fromByte &&
            position.offset < toByte)
            position.event->Set();
    }
}

void Voice::Finish() {
    state_ = State::Stopped;
    for (const NotifyPosition& position : notifications_) {
        if (position.offset == DSBPN_OFFSETSTOP)
            position.event->Set();
    }
}

} // namespace zorbel
