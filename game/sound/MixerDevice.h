#pragma once

#include <memory>

namespace zorbel::sound {

// The default audio device opened for SDL_mixer, with its channels. SDL_mixer keeps one mixer
// per process, so there is at most one MixerDevice at a time.
class MixerDevice {
public:
    static constexpr int kChannels = 16;

    // Null when the audio system or the device cannot be opened.
    static std::unique_ptr<MixerDevice> open();
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

private:
    MixerDevice() = default;
};

} // namespace zorbel::sound
