#include "game/sound/WaveReader.h"

#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"

#include <gtest/gtest.h>

namespace zorbel::test {
namespace {

const WaveFormatEx Mono16 = PcmFormat(1, 16, 22050);
const Bytes FourSamples = {1, 2, 3, 4, 5, 6, 7, 8};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

struct BadWave {
    const char* name;
    Bytes bytes;
    const char* error;
};

class WaveReaderErrors : public testing::TestWithParam<BadWave> {};

TEST_P(WaveReaderErrors, RefusesWithItsText) {
    const BadWave& bad = GetParam();
    try {
        ReadWaveMemory(bad.bytes);
        FAIL() << "accepted";
    } catch (const EWaveFileError& error) {
        EXPECT_STREQ(error.what(), bad.error);
    }

    const auto fileName = TestFolder() / (std::string(bad.name) + ".wav");
    WriteFile(fileName, bad.bytes);
    try {
        ReadWaveFile(fileName);
        FAIL() << "accepted from a file";
    } catch (const EWaveFileError& error) {
        EXPECT_STREQ(error.what(), bad.error);
    }
}

const Bytes PcmFmt = Chunk("fmt ", FormatBody(Mono16));
const Bytes Data = Chunk("data", FourSamples);
WaveFormatEx Adpcm() {
    WaveFormatEx f = Mono16;
    f.formatTag = 2;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, WaveReaderErrors,
    testing::Values(
        BadWave{"Empty", {}, "Invalid multimedia file!"},
        BadWave{"ShortHeader", Bytes{'R', 'I', 'F', 'F', 4, 0}, "Invalid multimedia file!"},
        BadWave{"RiffWithoutFormType", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0},
                "Invalid multimedia file!"},
        BadWave{"NotRiff", Chunk("JUNK", Concat({Bytes{'W', 'A', 'V', 'E'}, PcmFmt, Data})),
                "Not a wave file!"},
        BadWave{"RiffButNotWave", Riff("AVI ", Concat({PcmFmt, Data})), "Not a wave file!"},
        BadWave{"NoFmt", Riff("WAVE", Concat({Chunk("LIST", Bytes(6, 0)), Data})),
                "Couldn't find 'fmt' chunk!"},
        BadWave{"Fmt14", Riff("WAVE", Concat({Chunk("fmt ", Cut(FormatBody(Mono16), 14)), Data})),
                "Abnormal 'fmt' size!"},
        BadWave{"FmtCutShort", Cut(Riff("WAVE", Concat({PcmFmt, Data})), 12 + 8 + 10),
                "Error reading 'fmt' chunk!"},
        BadWave{"ExtraSizeCutShort",
                Cut(Riff("WAVE", Chunk("fmt ", FormatBody(Adpcm(), 0))), 12 + 8 + 16),
                "Error reading 'waveformatex' length!"},
        BadWave{"FmtLongerThanFile", Riff("WAVE", Chunk("fmt ", FormatBody(Mono16), 40)),
                "Error ascending from 'fmt' chunk!"},
        BadWave{"NoData", Riff("WAVE", Concat({PcmFmt, Chunk("LIST", Bytes(4, 0))})),
                "Couldn't find 'data' chunk!"},
        BadWave{"TruncatedData", Cut(Riff("WAVE", Concat({PcmFmt, Data})), 12 + 24 + 8 + 5),
                "Wave data is truncated!"},
        BadWave{"DataSizeBeyondFile",
                Riff("WAVE", Concat({PcmFmt, Chunk("data", FourSamples, 0x7FFFFFF0)})),
                "Wave data is truncated!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveReader, MissingFileNamesTheFile) {
    const auto fileName = TestFolder() / "gibtsnicht.wav";
    try {
        ReadWaveFile(fileName);
        FAIL() << "accepted";
    } catch (const EWaveFileError& error) {
        EXPECT_EQ(error.what(), "Couldn't open wave file " + fileName.string());
    }
}

TEST(WaveReader, ReadsFormatAndSamplesFromFileAndMemory) {
    const Bytes wave = PcmWave(Mono16, FourSamples);
    const auto fileName = TestFolder() / "good.wav";
    WriteFile(fileName, wave);

    for (const WaveData& read : {ReadWaveMemory(wave), ReadWaveFile(fileName)}) {
        EXPECT_EQ(read.format.formatTag, WaveFormatPcm);
        EXPECT_EQ(read.format.channels, 1);
        EXPECT_EQ(read.format.samplesPerSec, 22050u);
        EXPECT_EQ(read.format.avgBytesPerSec, 44100u);
        EXPECT_EQ(read.format.blockAlign, 2);
        EXPECT_EQ(read.format.bitsPerSample, 16);
        EXPECT_EQ(read.format.extraSize, 0);
        EXPECT_EQ(read.samples, FourSamples);
    }
}

TEST(WaveReader, ExtraSizeIsZeroForPcmAndReadForOtherFormats) {
    // A PCM "fmt " chunk may carry an extra size field; it is not taken.
    const Bytes pcm = Riff("WAVE", Concat({Chunk("fmt ", FormatBody(Mono16, 22)), Data}));
    EXPECT_EQ(ReadWaveMemory(pcm).format.extraSize, 0);

    const Bytes adpcm = Riff("WAVE", Concat({Chunk("fmt ", FormatBody(Adpcm(), 2)), Data}));
    EXPECT_EQ(ReadWaveMemory(adpcm).format.extraSize, 2);

    // Without the field, the next chunk's bytes are not taken for it.
    const Bytes shortAdpcm = Riff("WAVE", Concat({Chunk("fmt ", FormatBody(Adpcm())), Data}));
    EXPECT_EQ(ReadWaveMemory(shortAdpcm).format.extraSize, 0);
}

TEST(WaveReader, FindsChunksInAnyOrderAndSkipsOddPadding) {
    const Bytes wave =
        Riff("WAVE", Concat({Chunk("LIST", Bytes(5, 'x')), Data, Chunk("junk", Bytes(3, 'y')),
                             PcmFmt, Chunk("LIST", Bytes(9, 'z'))}));
    const WaveData read = ReadWaveMemory(wave);
    EXPECT_EQ(read.format.channels, 1);
    // The samples come from the "data" chunk, not from the end of the stream.
    EXPECT_EQ(read.samples, FourSamples);
}

} // namespace
} // namespace zorbel::test
