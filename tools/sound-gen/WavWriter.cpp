/*
 * Writes a signal as a WAV file: a fixed header whose sizes follow from the sample count, then the
 * samples as 16-bit integers.
 */
#include "tools/sound-gen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {

namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order: 0x1234 is written as 34
// 12.
void put16(std::ofstream& out, std::uint16_t value) {
    const char bytes[] = {char(value & 0xFF), char(value >> 8)};
    out.write(bytes, sizeof bytes);
}

void put32(std::ofstream& out, std::uint32_t value) {
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

} // namespace

bool writeWav(const std::filesystem::path& fileName, const Signal& signal) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    const auto dataBytes = std::uint32_t(signal.size() * 2);
    out.write("RIFF", 4);
    // Counts the bytes after this field: three samples give 6 data bytes and 42 here.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // Clamping first keeps samples beyond full scale from wrapping round to the opposite sign.
    for (float sample : signal)
        put16(out,
              std::uint16_t(std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767))));
    return bool(out);
}

} // namespace soundgen
