#include "game/sound/SoundMixer.h"

#include "game/sound/DirectSoundErrors.h"
#include "game/sound/Voice.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace zorbel {

namespace {

constexpr int PreferredRate = 44100;
constexpr int OutputChannels = 2;
// About 12 ms per block: steps and clicks stay in time with the animation.
constexpr int BlockFrames = 512;
constexpr std::uint16_t WaveFormatIeeeFloat = 3;

} // namespace

SoundMixer::SoundMixer(const std::optional<std::string>& deviceName) {
    SDL_AudioSpec wanted{};
    wanted.freq = PreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = OutputChannels;
    wanted.samples = BlockFrames;
    wanted.callback = &SoundMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(deviceName ? deviceName->c_str() : nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        throw EDirectSoundError(DSERR_NODRIVER);

    outputFormat_.formatTag = WaveFormatIeeeFloat;
    outputFormat_.channels = OutputChannels;
    outputFormat_.samplesPerSec = std::uint32_t(obtained.freq);
    outputFormat_.bitsPerSample = 32;
    outputFormat_.blockAlign = OutputChannels * sizeof(float);
    outputFormat_.avgBytesPerSec = outputFormat_.samplesPerSec * outputFormat_.blockAlign;
    SDL_PauseAudioDevice(device_, 0);
}

SoundMixer::~SoundMixer() {
    SDL_CloseAudioDevice(device_);
}

void SoundMixer::Add(Voice& voice) {
    std::lock_guard lock(lock_);
    voices_.push_back(&voice);
}

void SoundMixer::Remove(Voice& voice) {
    std::lock_guard lock(lock_);
    std::erase(voices_, &voice);
}

void SoundMixer::Callback(void* mixer, std::uint8_t* stream, int length) {
    static_cast<SoundMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         length / int(OutputChannels * sizeof(float)));
}

void SoundMixer::Mix(float* out, int frames) {
    std::fill(out, out + OutputChannels * frames, 0.0f);
    {
        std::lock_guard lock(lock_);
        for (Voice* voice : voices_)
            voice->MixInto(out, frames);
    }
    for (int i = 0; i < OutputChannels * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace zorbel
