/*
 * Feeds WaveReader with WAV images put together from chunks and checks what it accepts, what it
 * returns and the exact text of each refusal. Faulty images form a table that one parameterised
 * test runs through, each from memory and from a file. The remaining tests cover reading samples,
 * the extra size field and the order of chunks. Header problems and data shorter than declared are
 * reported on opening, while reading can still fail later if the file has changed.
 */
#include "game/sound/WaveReader.h"

#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/WaveBytes.h"

#include <gtest/gtest.h>

namespace zorbel::sound::test {
namespace {

const WaveFormat kMono16 = pcmFormat(1, 16, 22050);
// Eight bytes, which are four frames of 16-bit mono.
const Bytes kFourSamples = {1, 2, 3, 4, 5, 6, 7, 8};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Shortens the bytes but leaves the size fields as they were, so the headers promise more than is
// there.
Bytes cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// For a reader from which nothing has been read yet, since it asks for the size of the whole data
// chunk.
Bytes allData(WaveReader& wave) {
    Bytes samples(wave.dataSize());
    wave.readData(samples);
    return samples;
}

// The name becomes both the test's suffix and its file name, so it must be unique and consist of
// letters and digits.
struct BadWave {
    const char* name;
    Bytes bytes;
    const char* error;
};

class WaveReaderErrors : public testing::TestWithParam<BadWave> {};

TEST_P(WaveReaderErrors, RefusesWithItsText) {
    const BadWave& bad = GetParam();
    // FAIL() returns from the test, so the file is tried only once the memory image has been
    // refused.
    try {
        WaveReader::openMemory(bad.bytes);
        FAIL() << "accepted";
    } catch (const WaveFileError& error) {
        EXPECT_STREQ(error.what(), bad.error);
    }

    const auto fileName = testFolder() / (std::string(bad.name) + ".wav");
    writeFile(fileName, bad.bytes);
    try {
        WaveReader::openFile(fileName);
        FAIL() << "accepted from a file";
    } catch (const WaveFileError& error) {
        EXPECT_STREQ(error.what(), bad.error);
    }
}

// These constants are initialised in the order they are written, so they must stay below kMono16
// and kFourSamples.
const Bytes kPcmFmt = chunk("fmt ", formatBody(kMono16));
const Bytes kData = chunk("data", kFourSamples);
// Differs from kMono16 in the tag alone, which is enough to make the reader look for an extra size
// field.
WaveFormat adpcm() {
    WaveFormat f = kMono16;
    f.formatTag = 2;
    return f;
}

// The cuts are sums of the parts kept: 12 bytes of RIFF header with form type, 8 of a chunk
// header, 16 of format. So 12 + 8 + 10 leaves ten of the sixteen format bytes, and 12 + 8 + 16
// ends just where the extra size should follow. 12 + 24 + 8 + 5 keeps the whole "fmt " chunk and
// five of the eight sample bytes. FmtLongerThanFile and DataSizeBeyondFile are uncut and declare
// too large a size instead.
INSTANTIATE_TEST_SUITE_P(
    Reader, WaveReaderErrors,
    testing::Values(
        BadWave{"Empty", {}, "Invalid multimedia file!"},
        BadWave{"ShortHeader", Bytes{'R', 'I', 'F', 'F', 4, 0}, "Invalid multimedia file!"},
        BadWave{"RiffWithoutFormType", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0},
                "Invalid multimedia file!"},
        BadWave{"NotRiff", chunk("JUNK", concat({Bytes{'W', 'A', 'V', 'E'}, kPcmFmt, kData})),
                "Not a wave file!"},
        BadWave{"RiffButNotWave", riff("AVI ", concat({kPcmFmt, kData})), "Not a wave file!"},
        BadWave{"NoFmt", riff("WAVE", concat({chunk("LIST", Bytes(6, 0)), kData})),
                "Couldn't find 'fmt' chunk!"},
        BadWave{"Fmt14", riff("WAVE", concat({chunk("fmt ", cut(formatBody(kMono16), 14)), kData})),
                "Abnormal 'fmt' size!"},
        BadWave{"FmtCutShort", cut(riff("WAVE", concat({kPcmFmt, kData})), 12 + 8 + 10),
                "Error reading 'fmt' chunk!"},
        BadWave{"ExtraSizeCutShort",
                cut(riff("WAVE", chunk("fmt ", formatBody(adpcm(), 0))), 12 + 8 + 16),
                "Error reading 'waveformatex' length!"},
        BadWave{"FmtLongerThanFile", riff("WAVE", chunk("fmt ", formatBody(kMono16), 40)),
                "Error ascending from 'fmt' chunk!"},
        BadWave{"NoData", riff("WAVE", concat({kPcmFmt, chunk("LIST", Bytes(4, 0))})),
                "Couldn't find 'data' chunk!"},
        BadWave{"TruncatedData", cut(riff("WAVE", concat({kPcmFmt, kData})), 12 + 24 + 8 + 5),
                "Wave data is truncated!"},
        BadWave{"DataSizeBeyondFile",
                riff("WAVE", concat({kPcmFmt, chunk("data", kFourSamples, 0x7FFFFFF0)})),
                "Wave data is truncated!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveReader, MissingFileNamesTheFile) {
    const auto fileName = testFolder() / "gibtsnicht.wav";
    try {
        WaveReader::openFile(fileName);
        FAIL() << "accepted";
    } catch (const WaveFileError& error) {
        EXPECT_EQ(error.what(), "Couldn't open wave file " + fileName.string());
    }
}

TEST(WaveReader, ReadsFormatAndSamplesFromFileAndMemory) {
    const Bytes wave = pcmWave(kMono16, kFourSamples);
    const auto fileName = testFolder() / "good.wav";
    writeFile(fileName, wave);

    // Adding the second reader can relocate the first, so a reader must still work after being
    // moved.
    std::vector<WaveReader> readers;
    readers.push_back(WaveReader::openMemory(wave));
    readers.push_back(WaveReader::openFile(fileName));
    for (WaveReader& read : readers) {
        EXPECT_EQ(read.format().formatTag, kWaveFormatPcm);
        EXPECT_EQ(read.format().channels, 1);
        EXPECT_EQ(read.format().samplesPerSec, 22050u);
        EXPECT_EQ(read.format().avgBytesPerSec, 44100u);
        EXPECT_EQ(read.format().blockAlign, 2);
        EXPECT_EQ(read.format().bitsPerSample, 16);
        EXPECT_EQ(read.format().extraSize, 0);
        EXPECT_EQ(read.dataSize(), 8u);
        EXPECT_EQ(allData(read), kFourSamples);
    }
}

TEST(WaveReader, ReadsNoMoreThanTheDataChunkHolds) {
    WaveReader wave = WaveReader::openMemory(pcmWave(kMono16, kFourSamples));
    Bytes first(3);
    wave.readData(first);
    EXPECT_EQ(first, (Bytes{1, 2, 3}));
    // Five bytes are left after the first three; asking for nine must throw rather than return a
    // part.
    Bytes tooMany(9);
    EXPECT_THROW(wave.readData(tooMany), WaveFileError);
}

TEST(WaveReader, FileCutShortAfterOpeningIsTruncated) {
    const auto fileName = testFolder() / "shrinking.wav";
    const Bytes wave = pcmWave(kMono16, kFourSamples);
    writeFile(fileName, wave);
    WaveReader reader = WaveReader::openFile(fileName);
    // Leaves six of the eight sample bytes. Opening has already succeeded, so the shortage can
    // only show when the samples are read.
    writeFile(fileName, cut(wave, wave.size() - 2));
    Bytes samples(reader.dataSize());
    try {
        reader.readData(samples);
        FAIL() << "read past the end";
    } catch (const WaveFileError& error) {
        EXPECT_STREQ(error.what(), "Wave data is truncated!");
    }
}

TEST(WaveReader, ExtraSizeIsZeroForPcmAndReadForOtherFormats) {
    // A PCM "fmt " chunk may carry an extra size field; it is not taken.
    const Bytes pcm = riff("WAVE", concat({chunk("fmt ", formatBody(kMono16, 22)), kData}));
    EXPECT_EQ(WaveReader::openMemory(pcm).format().extraSize, 0);

    const Bytes withExtra = riff("WAVE", concat({chunk("fmt ", formatBody(adpcm(), 2)), kData}));
    // The field is taken as it stands: it says 2 although no extra bytes follow it in the chunk.
    EXPECT_EQ(WaveReader::openMemory(withExtra).format().extraSize, 2);

    // Without the field, the next chunk's bytes are not taken for it.
    const Bytes shortAdpcm = riff("WAVE", concat({chunk("fmt ", formatBody(adpcm())), kData}));
    // The chunk ends after sixteen bytes. Reading on would take the "da" of "data" for the field
    // and give 24932.
    EXPECT_EQ(WaveReader::openMemory(shortAdpcm).format().extraSize, 0);
}

// The bodies of 5, 3 and 9 bytes each carry a pad byte, and a reader that did not skip it would
// miss the next chunk header. The samples also stand before the format, so the reader has to go
// back for them.
TEST(WaveReader, FindsChunksInAnyOrderAndSkipsOddPadding) {
    const Bytes wave =
        riff("WAVE", concat({chunk("LIST", Bytes(5, 'x')), kData, chunk("junk", Bytes(3, 'y')),
                             kPcmFmt, chunk("LIST", Bytes(9, 'z'))}));
    WaveReader read = WaveReader::openMemory(wave);
    EXPECT_EQ(read.format().channels, 1);
    // The samples come from the "data" chunk, not from the end of the stream.
    EXPECT_EQ(allData(read), kFourSamples);
}

} // namespace
} // namespace zorbel::sound::test
