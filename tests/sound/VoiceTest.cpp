/*
 * Drives Voice by hand: each test fills a voice's bytes, starts it and calls mixInto for a chosen
 * number of frames, so time passes only as frames are mixed and no audio device is needed. The low
 * device rate keeps the fades two frames long, which lets single output values be worked out. The
 * mix is interleaved stereo, so frame j has its left value at 2 * j and its right value at 2 * j +
 * 1.
 */
#include "game/sound/Voice.h"

#include "tests/sound/WaveBytes.h"
#include "game/sound/DirectSoundTypes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace zorbel::test {
namespace {

constexpr int kDeviceRate = 1000; // ramps of 2 frames
constexpr int kRamp = 2;

// A voice of 16-bit mono frames, all at `level` (in 1/32768).
Voice constantVoice(int frames, int level, int rate = kDeviceRate) {
    Voice voice(pcmFormat(1, 16, rate), std::uint32_t(frames * 2), kDeviceRate);
    // Two bytes per frame, low byte first: 16384 is 0x4000, stored as 0x00, 0x40, and comes out as
    // 0.5.
    for (int i = 0; i < frames; ++i) {
        voice.bytes()[std::size_t(2 * i)] = std::uint8_t(level);
        voice.bytes()[std::size_t(2 * i + 1)] = std::uint8_t(level >> 8);
    }
    return voice;
}

std::vector<float> mixOf(Voice& voice, int frames) {
    // Starts from silence, so frames the voice does not reach read as 0.
    std::vector<float> mix(std::size_t(2 * frames), 0.0f);
    voice.mixInto(mix.data(), frames);
    return mix;
}

TEST(Voice, RendersEveryFormatIntoStereoFloat) {
    struct Case {
        WaveFormatEx format;
        Bytes frame;
        float left, right;
    };
    // 8-bit samples are unsigned around 128: 192 gives (192 - 128) / 128 = 0.5 and 64 gives -0.5.
    // 16-bit samples are signed and little-endian: 0xC000 is -16384, so -0.5, and 0x2000 is 8192,
    // so 0.25. Mono goes to both sides alike.
    const Case cases[] = {
        {pcmFormat(1, 8, kDeviceRate), {192}, 0.5f, 0.5f},
        {pcmFormat(2, 8, kDeviceRate), {64, 192}, -0.5f, 0.5f},
        {pcmFormat(1, 16, kDeviceRate), {0x00, 0xC0}, -0.5f, -0.5f},
        {pcmFormat(2, 16, kDeviceRate), {0x00, 0x20, 0x00, 0xE0}, 0.25f, -0.25f},
    };
    for (const Case& c : cases) {
        const int frames = 10;
        Voice voice(c.format, std::uint32_t(frames * c.frame.size()), kDeviceRate);
        for (int i = 0; i < frames; ++i)
            std::copy(c.frame.begin(), c.frame.end(), voice.bytes().begin() + i * c.frame.size());
        voice.play(false);
        const auto mix = mixOf(voice, frames);
        // Past the fade-in and before the fade-out the samples come through unchanged.
        EXPECT_FLOAT_EQ(mix[2 * 4], c.left);
        EXPECT_FLOAT_EQ(mix[2 * 4 + 1], c.right);
    }
}

TEST(Voice, FadesInAndOutWithoutAJump) {
    Voice voice = constantVoice(20, 16384);
    voice.play(false);
    // Four frames more than the voice has, to see what follows the end. The first frame gets half
    // the level of 0.5, the second all of it.
    const auto mix = mixOf(voice, 24);
    EXPECT_FLOAT_EQ(mix[0], 0.25f);
    EXPECT_FLOAT_EQ(mix[2], 0.5f);
    EXPECT_FLOAT_EQ(mix[2 * 19], 0.25f); // last frame, half a ramp from the end
    EXPECT_FLOAT_EQ(mix[2 * 20], 0.0f);  // ended
    EXPECT_FALSE(voice.isPlaying());
    // Running out rewinds the cursor, whereas stop() leaves it where the fade ended.
    EXPECT_EQ(voice.playCursor(), 0u);
}

TEST(Voice, ConvertsTheRateByInterpolating) {
    // 500 Hz on a 1000 Hz device: every source frame gives two output frames.
    Voice voice(pcmFormat(1, 8, 500), 40, kDeviceRate);
    for (int i = 0; i < 40; ++i)
        voice.bytes()[std::size_t(i)] = std::uint8_t(100 + i);
    voice.play(false);
    const auto mix = mixOf(voice, 20);
    // Output frame j lies at source position j / 2. For j = 5 that is halfway between 102 and 103,
    // so (102.5 - 128) / 128. Starting at 4 leaves out the fade-in, and twenty output frames use
    // ten of the forty source frames, far from the fade-out.
    for (int j = 4; j < 20; ++j)
        EXPECT_FLOAT_EQ(mix[std::size_t(2 * j)], (100 + j / 2.0f - 128) / 128) << j;
}

TEST(Voice, GainsAndStopFade) {
    Voice voice = constantVoice(100, 16384);
    voice.setGains(0.5f, 0.25f);
    voice.play(false);
    auto mix = mixOf(voice, 10);
    EXPECT_FLOAT_EQ(mix[2 * 5], 0.25f);
    EXPECT_FLOAT_EQ(mix[2 * 5 + 1], 0.125f);

    // The voice counts as stopped at once, but the next mix still carries the fade: full level,
    // half level, then silence. Those two frames move the cursor on to frame 12, byte 24.
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    mix = mixOf(voice, 10);
    EXPECT_FLOAT_EQ(mix[0], 0.25f);
    EXPECT_FLOAT_EQ(mix[2], 0.125f);
    EXPECT_FLOAT_EQ(mix[4], 0.0f);
    EXPECT_EQ(voice.playCursor(), 2u * (10 + kRamp));
}

TEST(Voice, LoopsUntilStopped) {
    Voice voice = constantVoice(4, 16384);
    voice.play(true);
    const auto mix = mixOf(voice, 50);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(mix[2 * 49], 0.5f);
    // Fifty frames are twelve passes of four and two more, so the cursor stands at byte 4.
    EXPECT_EQ(voice.playCursor(), 2u * (50 % 4));
}

TEST(Voice, SignalsPassedPositionsAndTheStop) {
    Voice voice = constantVoice(10, 100);
    auto middle = std::make_shared<SyncEvent>(EventReset::Auto);
    auto stop = std::make_shared<SyncEvent>(EventReset::Auto);
    // Positions are byte offsets: 8 is the first byte of the fifth frame, so four frames do not
    // yet reach it.
    voice.setNotifications({{8, middle}, {kDsbpnOffsetstop, stop}});
    voice.play(false);

    mixOf(voice, 4); // bytes 0..7
    EXPECT_FALSE(middle->isSet());
    mixOf(voice, 1);
    EXPECT_TRUE(middle->isSet());
    EXPECT_FALSE(stop->isSet());
    mixOf(voice, 10);
    EXPECT_TRUE(stop->isSet());

    // A stop before the end is signalled once the fade-out is over.
    stop->reset();
    voice.play(false);
    mixOf(voice, 1);
    // The fade takes two frames, so the first one-frame mix below must leave the event unset and
    // the second must set it.
    voice.stop();
    mixOf(voice, 1);
    EXPECT_FALSE(stop->isSet());
    mixOf(voice, 1);
    EXPECT_TRUE(stop->isSet());
}

} // namespace
} // namespace zorbel::test
