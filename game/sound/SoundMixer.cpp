/*
 * Opens an SDL output device and fills its blocks with the sum of the registered voices. SDL calls
 * callback from its own thread, while add and remove change the voice list under the lock that mix
 * holds. Once remove has returned, the mixer no longer touches that voice. It stores bare
 * pointers, so each voice must be removed before it is destroyed.
 */
#include "game/sound/SoundMixer.h"

#include "game/sound/DirectSoundErrors.h"
#include "game/sound/Voice.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace zorbel {

namespace {

constexpr int kPreferredRate = 44100;
constexpr int kOutputChannels = 2;
// About 12 ms per block: steps and clicks stay in time with the animation.
constexpr int kBlockFrames = 512;
constexpr std::uint16_t kWaveFormatIeeeFloat = 3;

} // namespace

SoundMixer::SoundMixer(const std::optional<std::string>& deviceName) {
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kBlockFrames;
    wanted.callback = &SoundMixer::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from the request; SDL converts the rest, so mix can rely on float
    // stereo.
    device_ = SDL_OpenAudioDevice(deviceName ? deviceName->c_str() : nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        throw EDirectSoundError(kDserrNodriver);

    outputFormat_.formatTag = kWaveFormatIeeeFloat;
    outputFormat_.channels = kOutputChannels;
    outputFormat_.samplesPerSec = std::uint32_t(obtained.freq);
    outputFormat_.bitsPerSample = 32;
    outputFormat_.blockAlign = kOutputChannels * sizeof(float);
    outputFormat_.avgBytesPerSec = outputFormat_.samplesPerSec * outputFormat_.blockAlign;
    // SDL opens a device paused, so callbacks begin here, after the output format is filled in.
    SDL_PauseAudioDevice(device_, 0);
}

SoundMixer::~SoundMixer() {
    SDL_CloseAudioDevice(device_);
}

void SoundMixer::add(Voice& voice) {
    std::lock_guard lock(lock_);
    voices_.push_back(&voice);
}

void SoundMixer::remove(Voice& voice) {
    std::lock_guard lock(lock_);
    std::erase(voices_, &voice);
}

void SoundMixer::callback(void* mixer, std::uint8_t* stream, int length) {
    // The length is in bytes: 4096 bytes at 8 per stereo frame make 512 frames.
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                         length / int(kOutputChannels * sizeof(float)));
}

void SoundMixer::mix(float* out, int frames) {
    std::fill(out, out + kOutputChannels * frames, 0.0f);
    {
        std::lock_guard lock(lock_);
        for (Voice* voice : voices_)
            voice->mixInto(out, frames);
    }
    // Voices add up beyond full scale: two samples of 0.8 give 1.6 and are cut to 1.0.
    for (int i = 0; i < kOutputChannels * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace zorbel
