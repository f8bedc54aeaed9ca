/*
 * Checks what EffectChunk::load makes of wave data: float stereo samples for the mixer, an empty
 * result for a format or size it refuses, or an exception when the samples can't be read. Most
 * tests build a wave in memory, pass it through a WaveReader and compare the decoded floats. The
 * fixture holds a mixer device open around each test.
 */
#include "game/sound/EffectChunk.h"

#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"
#include "game/sound/MixerDevice.h"
#include "game/sound/WaveReader.h"

#include <cstring>
#include <gtest/gtest.h>

namespace zorbel::sound::test {
namespace {

std::vector<float> floats(const EffectChunk& chunk) {
    std::vector<float> values(chunk.samples().size() / sizeof(float));
    // The chunk hands out plain bytes, so they are copied into real floats rather than read
    // through a cast pointer.
    std::memcpy(values.data(), chunk.samples().data(), values.size() * sizeof(float));
    return values;
}

// The reader is gone once this returns, and so are the temporary waves that callers pass in, so
// the tests rely on the chunk holding its own samples.
std::optional<EffectChunk> load(const Bytes& wave) {
    WaveReader reader = WaveReader::openMemory(wave);
    return EffectChunk::load(reader);
}

class EffectChunkTest : public testing::Test {
protected:
    // The device is opened while the fixture is constructed, before this runs. A fatal failure
    // here keeps the test body from running without a mixer.
    void SetUp() override { ASSERT_NE(device_, nullptr); }

    std::unique_ptr<MixerDevice> device_ = MixerDevice::open();
};

TEST_F(EffectChunkTest, DecodesEveryPcmFormatIntoTheMixersFloatStereo) {
    struct Case {
        WaveFormat format;
        Bytes frame;
        float left, right;
    };
    // Eight-bit samples are unsigned around 128: 192 gives (192 - 128) / 128 = 0.5 and 64 gives
    // -0.5. Sixteen-bit ones are signed and little-endian: 0x2000 is 8192 / 32768 = 0.25 and
    // 0xE000 is -0.25. A mono sample goes to both sides.
    const Case cases[] = {
        {pcmFormat(1, 8, 44100), {192}, 0.5f, 0.5f},
        {pcmFormat(2, 8, 44100), {64, 192}, -0.5f, 0.5f},
        {pcmFormat(1, 16, 44100), {0x00, 0xC0}, -0.5f, -0.5f},
        {pcmFormat(2, 16, 44100), {0x00, 0x20, 0x00, 0xE0}, 0.25f, -0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.size());
        constexpr int kFrames = 10;
        Bytes samples;
        for (int i = 0; i < kFrames; ++i)
            samples.insert(samples.end(), c.frame.begin(), c.frame.end());
        const auto chunk = load(pcmWave(c.format, samples));
        ASSERT_TRUE(chunk.has_value());
        const std::vector<float> values = floats(*chunk);
        ASSERT_EQ(values.size(), 2u * kFrames);
        for (int i = 0; i < kFrames; ++i) {
            EXPECT_EQ(values[std::size_t(2 * i)], c.left);
            EXPECT_EQ(values[std::size_t(2 * i + 1)], c.right);
        }
    }
}

TEST_F(EffectChunkTest, DropsALastPartialFrame) {
    // Five bytes hold two whole frames of 0x4000, which is 0.5, and one byte too many. Each mono
    // frame becomes two floats, hence four values.
    const auto chunk = load(pcmWave(pcmFormat(1, 16, 44100), {0, 0x40, 0, 0x40, 0}));
    ASSERT_TRUE(chunk.has_value());
    EXPECT_EQ(floats(*chunk), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(EffectChunkTest, ConvertsTheRate) {
    constexpr int kFrames = 2000;
    const auto chunk = load(pcmWave(pcmFormat(1, 8, 22050), Bytes(kFrames, 160)));
    ASSERT_TRUE(chunk.has_value());
    const std::vector<float> values = floats(*chunk);
    // 2000 mono frames double to about 4000 at the mixer's rate, and two sides make 8000 floats.
    // The tolerance of 64 floats, or 32 frames, leaves room for the resampler's ends.
    EXPECT_NEAR(double(values.size()), 2.0 * 2 * kFrames, 64);
    // Away from the ends the level stays.
    for (std::size_t i = values.size() / 4; i < 3 * values.size() / 4; ++i)
        ASSERT_NEAR(values[i], 0.25f, 1e-3f) << i;
}

TEST_F(EffectChunkTest, RefusesWhatTheMixerDoesNotTake) {
    WaveFormat float32 = pcmFormat(1, 32, 22050);
    float32.formatTag = 3;
    WaveFormat adpcm = pcmFormat(1, 16, 22050);
    adpcm.formatTag = 2;
    WaveFormat misaligned = pcmFormat(2, 16, 22050);
    // Two channels of 16 bits need 4 bytes a frame, so a block alignment of 2 contradicts the
    // other fields.
    misaligned.blockAlign = 2;
    struct Case {
        const char* name;
        WaveFormat format;
        std::size_t bytes;
        bool taken;
    };
    // The cases sit in pairs on both sides of each limit: 99 and 100 Hz, 200000 and 200001 Hz, 3
    // and 4 bytes. For the budget, converted size counts: at 44100 Hz and 8 bytes a frame, 40 s
    // grow to about 14 MB and 400 s to about 141 MB.
    const Case cases[] = {
        {"24 bit", pcmFormat(1, 24, 22050), 300, false},
        {"3 channels", pcmFormat(3, 16, 22050), 300, false},
        {"no channel", pcmFormat(0, 16, 22050), 300, false},
        {"float", float32, 300, false},
        {"adpcm", adpcm, 300, false},
        {"block alignment", misaligned, 300, false},
        {"rate 99", pcmFormat(1, 8, 99), 300, false},
        {"rate 100", pcmFormat(1, 8, 100), 300, true},
        {"rate 200000", pcmFormat(1, 8, 200000), 300, true},
        {"rate 200001", pcmFormat(1, 8, 200001), 300, false},
        {"no samples", pcmFormat(1, 8, 22050), 0, false},
        {"3 bytes", pcmFormat(1, 8, 22050), 3, false},
        {"4 bytes", pcmFormat(1, 8, 22050), 4, true},
        // 40 s at 100 Hz are taken; 400 s would grow past the budget once converted.
        {"within the budget", pcmFormat(1, 8, 100), 4000, true},
        {"over the budget", pcmFormat(1, 8, 100), 40000, false},
    };
    for (const Case& c : cases) {
        const auto chunk = load(pcmWave(c.format, Bytes(c.bytes, 128)));
        EXPECT_EQ(chunk.has_value(), c.taken) << c.name;
        if (chunk) {
            EXPECT_LE(chunk->samples().size(), EffectChunk::kMaxBytes) << c.name;
        }
    }
}

TEST_F(EffectChunkTest, SamplesThatCannotBeReadAreAWaveFileError) {
    const auto fileName = testFolder() / "cut-while-open.wav";
    const Bytes wave = pcmWave(pcmFormat(1, 16, 44100), Bytes(400, 1));
    writeFile(fileName, wave);
    WaveReader reader = WaveReader::openFile(fileName);
    // The reader is already open on a wave that promised 400 bytes of samples, and now the whole
    // file is only 100 bytes long. The shortage therefore shows up only in load(), which must
    // throw rather than return the empty result used for refused formats.
    writeFile(fileName, Bytes(wave.begin(), wave.begin() + 100));
    EXPECT_THROW(EffectChunk::load(reader), WaveFileError);
}

} // namespace
} // namespace zorbel::sound::test
