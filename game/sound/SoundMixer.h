#pragma once

#include "game/sound/WaveFormat.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zorbel {

class Voice;

// The opened audio device and its mixer: SDL calls back for each block of output, and the
// mixer adds every voice into it, each converted from its own format to the device's
// 32-bit float stereo. The audio subsystem must be initialised.
class SoundMixer {
public:
    // Opens the named device, or the default device; raises EDirectSoundError (no driver).
    explicit SoundMixer(const std::optional<std::string>& deviceName);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // The device's format, as a WAV format record (IEEE float).
    const WaveFormatEx& outputFormat() const { return outputFormat_; }
    int rate() const { return int(outputFormat_.samplesPerSec); }

    // Voices and everything in them are touched only under this lock.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(lock_); }
    void add(Voice& voice);
    void remove(Voice& voice);

private:
    static void callback(void* mixer, std::uint8_t* stream, int length);
    void mix(float* out, int frames);

    std::uint32_t device_ = 0;
    WaveFormatEx outputFormat_;
    std::mutex lock_;
    std::vector<Voice*> voices_;
};

} // namespace zorbel
