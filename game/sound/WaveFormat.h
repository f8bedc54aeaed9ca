#pragma once

#include <cstdint>
#include <vector>

namespace zorbel {

// The 18-byte format record of a WAV file (WAVEFORMATEX).
struct WaveFormatEx {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;

// A WAV file as loaded: its format and its sample bytes.
struct WaveData {
    WaveFormatEx format;
    std::vector<std::uint8_t> samples;
};

} // namespace zorbel
