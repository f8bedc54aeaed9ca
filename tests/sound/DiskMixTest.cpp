// Runs with the disk audio driver, which writes the device's mix to a file.

#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"
#include "game/sound/TDirectSound.h"
#include "game/sound/TKoDirectSound.h"

#include <SDL.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace zorbel::test {
namespace {

using Frames = std::vector<std::pair<float, float>>;

// Plays `wave` to its end and returns the stereo mix the device wrote.
Frames playToDisk(const Bytes& wave, const char* name) {
    const auto mixFile = testFolder() / name;
    ScopedEnvironment file("SDL_DISKAUDIOFILE", mixFile.c_str());
    {
        MessageRecorder messages;
        TKoDirectSound component(messages.function());
        component.init(1);
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        const WaveFormatEx& device = component.directSound().mixer().outputFormat();
        EXPECT_EQ(device.samplesPerSec, 44100u);
        EXPECT_EQ(device.channels, 2);
        EXPECT_EQ(device.bitsPerSample, 32);
        EXPECT_TRUE(component.startSound(wave, true));
        EXPECT_TRUE(messages.shown.empty());
    } // closing the device completes the file

    std::ifstream in(mixFile, std::ios::binary);
    Frames frames;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        frames.emplace_back(frame[0], frame[1]);
    return frames;
}

std::optional<std::size_t> find(const Frames& mix, const Frames& wanted) {
    auto found = std::search(mix.begin(), mix.end(), wanted.begin(), wanted.end());
    if (found == mix.end())
        return std::nullopt;
    return std::size_t(found - mix.begin());
}

TEST(DiskMix, SamplesOfAPlayedWaveAppearInTheMix) {
    constexpr int kFrameCount = 2000;
    Bytes samples;
    std::vector<std::int16_t> values;
    for (int i = 0; i < kFrameCount; ++i) {
        values.push_back(std::int16_t((i * 37 % 2001 - 1000) * 16));
        append16(samples, std::uint16_t(values.back()));
    }
    const Frames mix = playToDisk(pcmWave(pcmFormat(1, 16, 44100), samples), "mix16.raw");

    // Between the fade-in and the fade-out every sample comes through unchanged, on both sides.
    Frames wanted;
    for (int i = 200; i < kFrameCount - 200; ++i)
        wanted.emplace_back(values[i] / 32768.0f, values[i] / 32768.0f);
    const auto at = find(mix, wanted);
    ASSERT_TRUE(at.has_value());

    // The ramps lead in from silence and out to it.
    const std::size_t start = *at - 200;
    if (start > 0) // the device may have started with the sound already playing
        EXPECT_EQ(mix[start - 1], std::make_pair(0.0f, 0.0f));
    EXPECT_LT(std::abs(mix[start].first), std::abs(values[0] / 32768.0f) + 1e-6f);
    const float lastFrame = values[kFrameCount - 1] / 32768.0f;
    EXPECT_LT(std::abs(mix[start + kFrameCount - 1].first), std::abs(lastFrame) / 10);
    if (start + kFrameCount < mix.size()) // the device may have closed right at the end
        EXPECT_EQ(mix[start + kFrameCount], std::make_pair(0.0f, 0.0f));
}

TEST(DiskMix, EightBitStereoAtHalfTheRateIsConverted) {
    constexpr int kFrameCount = 200;
    Bytes samples;
    for (int i = 0; i < kFrameCount; ++i) {
        samples.push_back(std::uint8_t(28 + i)); // left: a rising ramp
        samples.push_back(200);                  // right: a constant level
    }
    const Frames mix = playToDisk(pcmWave(pcmFormat(2, 8, 22050), samples), "mix8.raw");

    // Each source frame spans two device frames; the second lies halfway to the next one.
    Frames wanted;
    for (int j = 100; j < 2 * kFrameCount - 100; ++j)
        wanted.emplace_back((28 + j / 2.0f - 128) / 128, (200 - 128) / 128.0f);
    EXPECT_TRUE(find(mix, wanted).has_value());
}

} // namespace
} // namespace zorbel::test
