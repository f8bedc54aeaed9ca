#pragma once

#include <cstdint>

namespace zorbel::sound {

// The format record of a WAV file: the 16 bytes of its "fmt " chunk and the extra size.
struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t avgBytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t extraSize = 0;
};

inline constexpr std::uint16_t kWaveFormatPcm = 1;

} // namespace zorbel::sound
