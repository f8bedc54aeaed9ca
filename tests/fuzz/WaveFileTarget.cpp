/*
 * Loads the input as a sound file twice, from memory and from a scratch file, and demands the same
 * outcome. The load helper turns whatever happens, an error, a refusal or samples, into one
 * comparable value. Decoding needs an open mixer, so the environment is prepared and the device
 * opened before the first load. The seeds are a generated tone and waves put together from chunks.
 */
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tools/sound-gen/Synth.h"
#include "tests/fuzz/Targets.h"
#include "tools/sound-gen/WavWriter.h"
#include "tests/sound/WaveBytes.h"
#include "game/sound/EffectChunk.h"
#include "game/sound/MixerDevice.h"
#include "game/sound/WaveReader.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace zorbel::fuzz {
namespace {

using sound::EffectChunk;
using sound::WaveReader;

// What the effect player makes of a file: the reader's error, a refusal by the mixer, or the
// decoded samples.
struct Outcome {
    std::string error;
    // A flag of its own, so that a refusal differs from a file that decodes to no samples.
    bool refused = false;
    std::vector<std::uint8_t> decoded;

    bool operator==(const Outcome&) const = default;
};

// The mixer that decodes, on the audio driver prepareFuzzEnvironment chose; open for the whole
// run, as in the game.
bool mixerOpen() {
    // Opened at the first call and kept until the process ends. A failed open is not tried again:
    // later calls return false as well.
    static std::unique_ptr<sound::MixerDevice> device = sound::MixerDevice::open();
    return device != nullptr;
}

// The decoded samples are the mixer's float stereo: whole frames, all finite.
void checkDecoded(std::span<const std::uint8_t> bytes) {
    FUZZ_CHECK(bytes.size() <= EffectChunk::kMaxBytes);
    // A frame is two floats, 8 bytes with the usual 4-byte float; 12 bytes would be a frame and a
    // half and fail.
    FUZZ_CHECK(bytes.size() % (2 * sizeof(float)) == 0);
    for (std::size_t at = 0; at < bytes.size(); at += sizeof(float)) {
        float value;
        // Copied instead of cast, because a byte buffer promises no alignment for float.
        std::memcpy(&value, bytes.data() + at, sizeof value);
        FUZZ_CHECK(std::isfinite(value));
    }
}

Outcome load(auto open) {
    Outcome outcome;
    try {
        // The reader is created inside the try block, so an error while opening is recorded like
        // one while decoding. Exceptions other than WaveFileError pass through to the caller.
        WaveReader wave = open();
        const std::optional<EffectChunk> chunk = EffectChunk::load(wave);
        if (!chunk) {
            outcome.refused = true;
            return outcome;
        }
        checkDecoded(chunk->samples());
        outcome.decoded.assign(chunk->samples().begin(), chunk->samples().end());
    } catch (const sound::WaveFileError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

} // namespace

// A sound file, loaded for playing from memory and from disk with the same result.
int fuzzWaveFile(const std::uint8_t* data, std::size_t size) {
    prepareFuzzEnvironment();
    FUZZ_CHECK(mixerOpen());
    const std::span<const std::uint8_t> bytes(data, size);
    const QString path = writeScratchFile(QStringLiteral("klang.wav"), bytes);
    const Outcome fromMemory = load([&] {
        return WaveReader::openMemory({bytes.begin(), bytes.end()});
    });
    const Outcome fromFile =
        load([&] { return WaveReader::openFile(QFile::encodeName(path).toStdString()); });
    // Error texts are compared too, so a message that names the file or the kind of source would
    // fail here.
    FUZZ_CHECK(fromMemory == fromFile);
    return 0;
}

std::vector<QByteArray> waveFileSeeds() {
    std::vector<QByteArray> seeds;
    const QString path = writeScratchFile(QStringLiteral("ton.wav"), {});
    soundgen::Signal tone = soundgen::tone(0.01, 440, 660, 3);
    soundgen::attackRelease(tone, 0.002, 0.004);
    // If the tone cannot be written, just this seed is missing.
    if (soundgen::writeWav(QFile::encodeName(path).toStdString(), tone))
        seeds.push_back(readFileBytes(path));
    const auto add = [&](const sound::test::Bytes& wave) {
        seeds.push_back(QByteArray(reinterpret_cast<const char*>(wave.data()),
                                   static_cast<qsizetype>(wave.size())));
    };
    add(sound::test::humWave(300));
    sound::test::Bytes stereo(200);
    // The values wrap at 256: index 36 gives 252, index 37 gives 3. As 16-bit stereo the 200 bytes
    // make 50 frames.
    for (std::size_t i = 0; i < stereo.size(); ++i)
        stereo[i] = static_cast<std::uint8_t>(i * 7);
    add(sound::test::pcmWave(sound::test::pcmFormat(2, 16, 22050), stereo));
    sound::WaveFormat extensible = sound::test::pcmFormat(2, 8, 11025);
    extensible.formatTag = 3;
    sound::test::Bytes chunks = sound::test::chunk("fmt ", sound::test::formatBody(extensible, 0));
    const sound::test::Bytes list = sound::test::chunk("LIST", {'I', 'N', 'F', 'O'});
    const sound::test::Bytes samples = sound::test::chunk("data", stereo);
    // The LIST chunk stands between format and data, so the reader has to pass over it to reach
    // the samples.
    chunks.insert(chunks.end(), list.begin(), list.end());
    chunks.insert(chunks.end(), samples.begin(), samples.end());
    add(sound::test::riff("WAVE", chunks));
    return seeds;
}

} // namespace zorbel::fuzz
