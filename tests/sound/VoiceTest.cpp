#include "game/sound/Voice.h"

#include "tests/sound/WaveBytes.h"
#include "game/sound/DirectSoundTypes.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace zorbel::test {
namespace {

constexpr int DeviceRate = 1000; // ramps of 2 frames
constexpr int Ramp = 2;

// A voice of 16-bit mono frames, all at `level` (in 1/32768).
Voice ConstantVoice(int frames, int level, int rate = DeviceRate) {
    Voice voice(PcmFormat(1, 16, rate), std::uint32_t(frames * 2), DeviceRate);
    for (int i = 0; i < frames; ++i) {
        voice.Bytes()[std::size_t(2 * i)] = std::uint8_t(level);
        voice.Bytes()[std::size_t(2 * i + 1)] = std::uint8_t(level >> 8);
    }
    return voice;
}

std::vector<float> Mix(Voice& voice, int frames) {
    std::vector<float> mix(std::size_t(2 * frames), 0.0f);
    voice.MixInto(mix.data(), frames);
    return mix;
}

TEST(Voice, RendersEveryFormatIntoStereoFloat) {
    struct Case {
        WaveFormatEx format;
        Bytes frame;
        float left, right;
    };
    const Case cases[] = {
        {PcmFormat(1, 8, DeviceRate), {192}, 0.5f, 0.5f},
        {PcmFormat(2, 8, DeviceRate), {64, 192}, -0.5f, 0.5f},
        {PcmFormat(1, 16, DeviceRate), {0x00, 0xC0}, -0.5f, -0.5f},
        {PcmFormat(2, 16, DeviceRate), {0x00, 0x20, 0x00, 0xE0}, 0.25f, -0.25f},
    };
    for (const Case& c : cases) {
        const int frames = 10;
        Voice voice(c.format, std::uint32_t(frames * c.frame.size()), DeviceRate);
        for (int i = 0; i < frames; ++i)
            std::copy(c.frame.begin(), c.frame.end(), voice.Bytes().begin() + i * c.frame.size());
        voice.Play(false);
        const auto mix = Mix(voice, frames);
        // Past the fade-in and before the fade-out the samples come through unchanged.
        EXPECT_FLOAT_EQ(mix[2 * 4], c.left);
        EXPECT_FLOAT_EQ(mix[2 * 4 + 1], c.right);
    }
}

TEST(Voice, FadesInAndOutWithoutAJump) {
    Voice voice = ConstantVoice(20, 16384);
    voice.Play(false);
    const auto mix = Mix(voice, 24);
    EXPECT_FLOAT_EQ(mix[0], 0.25f);
    EXPECT_FLOAT_EQ(mix[2], 0.5f);
    EXPECT_FLOAT_EQ(mix[2 * 19], 0.25f); // last frame, half a ramp from the end
    EXPECT_FLOAT_EQ(mix[2 * 20], 0.0f);  // ended
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.PlayCursor(), 0u);
}

TEST(Voice, ConvertsTheRateByInterpolating) {
    // 500 Hz on a 1000 Hz device: every source frame gives two output frames.
    Voice voice(PcmFormat(1, 8, 500), 40, DeviceRate);
    for (int i = 0; i < 40; ++i)
        voice.Bytes()[std::size_t(i)] = std::uint8_t(100 + i);
    voice.Play(false);
    const auto mix = Mix(voice, 20);
    for (int j = 4; j < 20; ++j)
        EXPECT_FLOAT_EQ(mix[std::size_t(2 * j)], (100 + j / 2.0f - 128) / 128) << j;
}

TEST(Voice, GainsAndStopFade) {
    Voice voice = ConstantVoice(100, 16384);
    voice.SetGains(0.5f, 0.25f);
    voice.Play(false);
    auto mix = Mix(voice, 10);
    EXPECT_FLOAT_EQ(mix[2 * 5], 0.25f);
    EXPECT_FLOAT_EQ(mix[2 * 5 + 1], 0.125f);

    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    mix = Mix(voice, 10);
    EXPECT_FLOAT_EQ(mix[0], 0.25f);
    EXPECT_FLOAT_EQ(mix[2], 0.125f);
    EXPECT_FLOAT_EQ(mix[4], 0.0f);
    EXPECT_EQ(voice.PlayCursor(), 2u * (10 + Ramp));
}

TEST(Voice, LoopsUntilStopped) {
    Voice voice = ConstantVoice(4, 16384);
    voice.Play(true);
    const auto mix = Mix(voice, 50);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(mix[2 * 49], 0.5f);
    EXPECT_EQ(voice.PlayCursor(), 2u * (50 % 4));
}

TEST(Voice, SignalsPassedPositionsAndTheStop) {
    Voice voice = ConstantVoice(10, 100);
    auto middle = std::make_shared<SyncEvent>(EventReset::Auto);
    auto stop = std::make_shared<SyncEvent>(EventReset::Auto);
    voice.SetNotifications({{8, middle}, {DSBPN_OFFSETSTOP, stop}});
    voice.Play(false);

    Mix(voice, 4); // bytes 0..7
    EXPECT_FALSE(middle->IsSet());
    Mix(voice, 1);
    EXPECT_TRUE(middle->IsSet());
    EXPECT_FALSE(stop->IsSet());
    Mix(voice, 10);
    EXPECT_TRUE(stop->IsSet());

    // A stop before the end is signalled once the fade-out is over.
    stop->Reset();
    voice.Play(false);
    Mix(voice, 1);
    voice.Stop();
    Mix(voice, 1);
    EXPECT_FALSE(stop->IsSet());
    Mix(voice, 1);
    EXPECT_TRUE(stop->IsSet());
}

} // namespace
} // namespace zorbel::test
