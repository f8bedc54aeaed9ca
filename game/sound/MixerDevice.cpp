#include "game/sound/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace zorbel::sound {

namespace {

constexpr int kPreferredRate = 44100;
constexpr int kOutputChannels = 2;
// About 12 ms per block: steps and clicks stay in time with the animation.
constexpr int kBlockFrames = 512;

} // namespace

std::unique_ptr<MixerDevice> MixerDevice::open() {
    // The audio subsystem brings SDL's event queue, which would take SIGINT and SIGTERM for a
    // quit event nobody reads; the program handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    // Float output mixes the effects without losing their 16 bits.
    if (Mix_OpenAudioDevice(kPreferredRate, AUDIO_F32SYS, kOutputChannels, kBlockFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerDevice>(new MixerDevice);
}

MixerDevice::~MixerDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace zorbel::sound
