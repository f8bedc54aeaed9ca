#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tools/sound-gen/Synth.h"
#include "tests/fuzz/Targets.h"
#include "tools/sound-gen/WavWriter.h"
#include "tests/sound/WaveBytes.h"
#include "game/sound/DirectSoundTypes.h"
#include "game/sound/Voice.h"
#include "game/sound/WaveReader.h"

#include <QFile>
#include <cmath>
#include <optional>

namespace zorbel::fuzz {
namespace {

// What a sound buffer accepts besides the format.
constexpr std::uint32_t kMinRate = 100;
constexpr std::uint32_t kMaxRate = 200000;
constexpr int kDeviceRate = 44100;
constexpr int kBlockFrames = 512;

std::optional<WaveData> readOrRefuse(auto read) {
    try {
        return read();
    } catch (const EWaveFileError&) {
        return std::nullopt;
    }
}

bool sameWave(const std::optional<WaveData>& a, const std::optional<WaveData>& b) {
    if (!a || !b)
        return !a && !b;
    const WaveFormatEx& f = a->format;
    const WaveFormatEx& g = b->format;
    return f.formatTag == g.formatTag && f.channels == g.channels &&
           f.samplesPerSec == g.samplesPerSec && f.avgBytesPerSec == g.avgBytesPerSec &&
           f.blockAlign == g.blockAlign && f.bitsPerSample == g.bitsPerSample &&
           f.extraSize == g.extraSize && a->samples == b->samples;
}

// Plays the sound once into the device's mix: every value stays finite and small, and the sound
// ends in about the time its samples take.
void playOnce(const WaveData& wave) {
    if (!Voice::canRender(wave.format) || wave.format.samplesPerSec < kMinRate ||
        wave.format.samplesPerSec > kMaxRate || wave.samples.size() < kDsbsizeMin ||
        wave.samples.size() > kDsbsizeMax)
        return;
    Voice voice(wave.format, static_cast<std::uint32_t>(wave.samples.size()), kDeviceRate);
    voice.bytes() = wave.samples;
    voice.play(false);
    const double frames = double(wave.samples.size() / wave.format.blockAlign) * kDeviceRate /
                          wave.format.samplesPerSec;
    const long blocks = long(frames / kBlockFrames) + 2;
    std::vector<float> mix(2 * kBlockFrames);
    for (long block = 0; block < blocks && voice.isPlaying(); ++block) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        voice.mixInto(mix.data(), kBlockFrames);
        for (float value : mix)
            FUZZ_CHECK(std::isfinite(value) && std::fabs(value) <= 1.01f);
    }
    FUZZ_CHECK(!voice.isPlaying());
}

} // namespace

// A sound file, read from memory and from disk with the same result; a playable one plays to its
// end.
int fuzzWaveFile(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const QString path = writeScratchFile(QStringLiteral("klang.wav"), bytes);
    const auto fromMemory = readOrRefuse([&] { return readWaveMemory(bytes); });
    const auto fromFile =
        readOrRefuse([&] { return readWaveFile(QFile::encodeName(path).toStdString()); });
    FUZZ_CHECK(sameWave(fromMemory, fromFile));
    if (fromMemory)
        playOnce(*fromMemory);
    return 0;
}

std::vector<QByteArray> waveFileSeeds() {
    std::vector<QByteArray> seeds;
    const QString path = writeScratchFile(QStringLiteral("ton.wav"), {});
    soundgen::Signal tone = soundgen::tone(0.01, 440, 660, 3);
    soundgen::attackRelease(tone, 0.002, 0.004);
    if (soundgen::writeWav(QFile::encodeName(path).toStdString(), tone))
        seeds.push_back(readFileBytes(path));
    const auto add = [&](const test::Bytes& wave) {
        seeds.push_back(QByteArray(reinterpret_cast<const char*>(wave.data()),
                                   static_cast<qsizetype>(wave.size())));
    };
    add(test::humWave(300));
    test::Bytes stereo(200);
    for (std::size_t i = 0; i < stereo.size(); ++i)
        stereo[i] = static_cast<std::uint8_t>(i * 7);
    add(test::pcmWave(test::pcmFormat(2, 16, 22050), stereo));
    WaveFormatEx extensible = test::pcmFormat(2, 8, 11025);
    extensible.formatTag = 3;
    test::Bytes chunks = test::chunk("fmt ", test::formatBody(extensible, 0));
    const test::Bytes list = test::chunk("LIST", {'I', 'N', 'F', 'O'});
    const test::Bytes samples = test::chunk("data", stereo);
    chunks.insert(chunks.end(), list.begin(), list.end());
    chunks.insert(chunks.end(), samples.begin(), samples.end());
    add(test::riff("WAVE", chunks));
    return seeds;
}

} // namespace zorbel::fuzz
