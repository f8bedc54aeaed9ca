// Runs with the disk audio driver, which writes the mixer's output to a file.

#include "game/core/Random.h"
#include "game/sound/EffectPlayer.h"
#include "game/sound/WaveReader.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace zorbel::sound::test {
namespace {

using Frames = std::vector<std::pair<float, float>>;

// Plays effect `number` of `programFolder` to its end and returns the stereo mix the device
// wrote.
Frames playToDisk(const std::filesystem::path& programFolder, int number, const char* name) {
    const auto mixFile = testFolder() / name;
    // SDL's disk driver looks up its output path when the device opens, so the variable has to be
    // in place before the player starts.
    ScopedEnvironment file("SDL_DISKAUDIOFILE", mixFile.c_str());
    {
        MessageRecorder messages;
        zorbel::core::GameRandom random(1);
        EffectPlayer player(random, programFolder, messages.function());
        player.start();
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // The loop that reads the file back takes it as bare pairs of machine-order floats, which
        // is right only for this format and two channels.
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(format, AUDIO_F32SYS);
        EXPECT_EQ(channels, 2);
        player.play(number);
        EXPECT_TRUE(channelPlays(0));
        // The player may close only after the effect has been mixed to its end, or the file would
        // lack the tail.
        EXPECT_TRUE(waitUntil([] { return playingChannels() == 0; }));
        EXPECT_TRUE(messages.shown.empty());
    } // closing the device completes the file

    std::ifstream in(mixFile, std::ios::binary);
    Frames frames;
    float frame[2];
    // A read that gets fewer than eight bytes fails and ends the loop, so a partial last frame is
    // dropped and a file that can't be opened gives an empty mix.
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
        frames.emplace_back(frame[0], frame[1]);
    return frames;
}

// Gives the index of the first place where all of `wanted` stands in the mix, comparing floats
// exactly, so a single altered sample means no match.
std::optional<std::size_t> find(const Frames& mix, const Frames& wanted) {
    const auto found = std::search(mix.begin(), mix.end(), wanted.begin(), wanted.end());
    if (found == mix.end())
        return std::nullopt;
    return std::size_t(found - mix.begin());
}

TEST(DiskMix, AGameEffectSoundsAtFullVolumeFromSilenceToSilence) {
    const auto programFolder = std::filesystem::current_path();
    WaveReader wave = WaveReader::openFile(programFolder / "sounds/ziehen.wav");
    // Only a file that already has the device's rate needs no resampling, and the exact search
    // below depends on that.
    ASSERT_EQ(wave.format().bitsPerSample, 16);
    ASSERT_EQ(wave.format().channels, 1);
    ASSERT_EQ(wave.format().samplesPerSec, 44100u);
    Bytes samples(wave.dataSize());
    wave.readData(samples);
    Frames wanted;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        // Joins two little-endian bytes: 0x00, 0xC0 give 0xC000, which is -16384 as a signed
        // value, or -0.5. Dividing by a power of two loses nothing, so exact comparison works.
        const float value = std::int16_t(samples[i] | samples[i + 1] << 8) / 32768.0f;
        wanted.emplace_back(value, value);
    }

    const Frames mix = playToDisk(programFolder, 7, "step.raw");

    // Every sample comes through unchanged, on both sides.
    const auto at = find(mix, wanted);
    ASSERT_TRUE(at.has_value());
    for (std::size_t i = 0; i < *at; ++i)
        ASSERT_EQ(mix[i], std::make_pair(0.0f, 0.0f)) << i;
    for (std::size_t i = *at + wanted.size(); i < mix.size(); ++i)
        ASSERT_EQ(mix[i], std::make_pair(0.0f, 0.0f)) << i;
}

TEST(DiskMix, EightBitStereoAtHalfTheRateIsConverted) {
    constexpr int kFrames = 400;
    Bytes samples;
    for (int i = 0; i < kFrames; ++i) {
        // Runs from 28 to 227 and so stays within a byte. It crosses the zero level, 128, at i =
        // 200, but the constant right side keeps that frame from looking like silence.
        samples.push_back(std::uint8_t(28 + i / 2)); // left: a rising ramp
        samples.push_back(200);                      // right: a constant level
    }
    const auto programFolder = testFolder() / "half-rate";
    writeFile(programFolder / "sounds/ziehen.wav", pcmWave(pcmFormat(2, 8, 22050), samples));

    const Frames mix = playToDisk(programFolder, 7, "half-rate.raw");

    // Each source frame spans two output frames, the second halfway to the next one.
    const auto start = std::find_if(mix.begin(), mix.end(), [](const auto& frame) {
        return frame != std::make_pair(0.0f, 0.0f);
    });
    ASSERT_NE(start, mix.end());
    // The search runs backwards, and base() turns its result into the position just past the last
    // sounding frame, so end - start counts the frames.
    const auto end = std::find_if(mix.rbegin(), mix.rend(), [](const auto& frame) {
                         return frame != std::make_pair(0.0f, 0.0f);
                     }).base();
    EXPECT_NEAR(double(end - start), 2.0 * kFrames, 40);
    for (int j = 100; j < 2 * kFrames - 100; ++j) {
        const auto& [left, right] = *(start + j);
        // Output frame j lies at source frame j / 2, whose ramp value is 28 + j / 4: j = 200 gives
        // 78, or about -0.39. The ramp's integer steps are off by at most half a level, 0.004,
        // which the tolerance covers.
        ASSERT_NEAR(left, (28 + j / 4.0f - 128) / 128, 0.01f) << j;
        ASSERT_NEAR(right, (200 - 128) / 128.0f, 0.01f) << j;
    }
}

} // namespace
} // namespace zorbel::sound::test
