#pragma once

#include "game/sound/DirectSoundTypes.h"
#include "game/sound/SoundMixer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorbel {

class TDirectSoundBuffer;

// The sound device: the audio system, the opened device with its mixer, the primary buffer
// (standing for the device's output) and the secondary buffers, which it owns.
class TDirectSound {
public:
    // Opens `device` (nullopt: the default device). Raises EDelphiDirectSoundError when the
    // audio system is missing and EDirectSoundError when no device can be opened.
    TDirectSound(const std::optional<std::string>& device, std::uint32_t primaryFlags);
    ~TDirectSound();
    TDirectSound(const TDirectSound&) = delete;
    TDirectSound& operator=(const TDirectSound&) = delete;

    void setCooperativeLevel(WindowHandle window, std::uint32_t level);
    std::uint32_t cooperativeLevel() const { return cooperativeLevel_; }
    WindowHandle window() const { return window_; }

    TDirectSoundBuffer& createSoundBuffer(const DSBufferDesc& description);
    void destroySoundBuffer(TDirectSoundBuffer& buffer);
    std::size_t bufferCount() const { return buffers_.size(); }
    TDirectSoundBuffer& primaryBuffer() { return *primary_; }
    SoundMixer& mixer() { return mixer_; }

    // Every TDirectSound of the program.
    static const std::vector<TDirectSound*>& instances();

private:
    struct AudioSystem {
        AudioSystem();
        ~AudioSystem();
    };

    AudioSystem audioSystem_;
    SoundMixer mixer_;
    std::unique_ptr<TDirectSoundBuffer> primary_;
    std::vector<std::unique_ptr<TDirectSoundBuffer>> buffers_;
    WindowHandle window_ = 0;
    std::uint32_t cooperativeLevel_ = 0;
};

} // namespace zorbel
