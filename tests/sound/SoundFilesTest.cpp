// The synthesised effect files beside the program (the tests run in the program's folder).

#include "game/sound/EffectFiles.h"
#include "game/sound/WaveReader.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace zorbel::sound::test {
namespace {

// Joins little-endian byte pairs into signed samples scaled to -1 up to just below 1. For example
// 0x00, 0xC0 becomes 0xC000, which is -16384 as a 16-bit value and so -0.5. An odd last byte is
// left out.
std::vector<float> samples16(const std::vector<std::uint8_t>& bytes) {
    std::vector<float> samples;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(std::int16_t(bytes[i] | bytes[i + 1] << 8) / 32768.0f);
    return samples;
}

TEST(SoundFiles, EveryEffectIsAShortCleanWave) {
    // Holds whole sample contents, so two files with the same sound would leave fewer entries than
    // files.
    std::set<std::vector<std::uint8_t>> distinct;
    int files = 0;
    for (int number = 1; number <= 10; ++number) {
        for (std::string_view file : effectFiles(number)) {
            SCOPED_TRACE(std::string(file));
            ++files;
            WaveReader wave = WaveReader::openFile(std::filesystem::current_path() / file);
            EXPECT_EQ(wave.format().formatTag, kWaveFormatPcm);
            EXPECT_EQ(wave.format().channels, 1);
            EXPECT_EQ(wave.format().bitsPerSample, 16);
            EXPECT_EQ(wave.format().samplesPerSec, 44100u);
            std::vector<std::uint8_t> bytes(wave.dataSize());
            wave.readData(bytes);

            const std::vector<float> samples = samples16(bytes);
            // Samples equal frames here because the files are mono. At 44100 Hz the limits below
            // mean 2205 to 66150 samples.
            const double seconds = double(samples.size()) / wave.format().samplesPerSec;
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 1.5);
            float peak = 0;
            for (float sample : samples)
                peak = std::max(peak, std::abs(sample));
            // Audible, with headroom for several sounds at once.
            EXPECT_GE(peak, 0.1f);
            EXPECT_LE(peak, 0.6f);
            // Starts and ends at rest: no click.
            EXPECT_LT(std::abs(samples.front()), 0.01f);
            EXPECT_LT(std::abs(samples.back()), 0.01f);
            distinct.insert(bytes);
        }
    }
    // Ten numbers share fifteen files, so some numbers have variants, and each variant must be a
    // sound of its own.
    EXPECT_EQ(files, 15);
    EXPECT_EQ(distinct.size(), 15u);
}

} // namespace
} // namespace zorbel::sound::test
