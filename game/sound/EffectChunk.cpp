/*
 * Converts a wave into a chunk in the open mixer's output format. Loading goes from cheap checks
 * to costly work: the format is tested, the converted size is estimated and compared with the
 * limit, and only then are samples read, wrapped in a fresh in-memory file and decoded. The
 * resulting chunk belongs to the EffectChunk, which frees it through SDL_mixer.
 */
#include "game/sound/EffectChunk.h"

#include "game/sound/WaveReader.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <vector>

namespace zorbel::sound {

namespace {

constexpr std::uint32_t kMinRate = 100;
constexpr std::uint32_t kMaxRate = 200000;
constexpr std::uint32_t kMinDataBytes = 4;
constexpr std::size_t kHeaderBytes = 44;

bool playable(const WaveFormat& format, std::uint32_t dataSize) {
    // The blockAlign test also protects the division in load: it admits only 1, 2 or 4, never
    // zero. Stereo at 16 bits gives 2 * 16 / 8 = 4.
    return format.formatTag == kWaveFormatPcm && (format.channels == 1 || format.channels == 2) &&
           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           format.blockAlign == format.channels * format.bitsPerSample / 8 &&
           format.samplesPerSec >= kMinRate && format.samplesPerSec <= kMaxRate &&
           dataSize >= kMinDataBytes;
}

// Asks SDL's converter, which SDL_mixer decodes with, how many bytes converting `bytes` of
// `format` to the mixer's output allocates.
std::optional<std::uint64_t> conversionBytes(const WaveFormat& format, std::uint32_t bytes) {
    int rate = 0;
    Uint16 mixFormat = 0;
    int channels = 0;
    // Mix_QuerySpec returns zero while the mixer is closed, which ends loading here.
    if (!Mix_QuerySpec(&rate, &mixFormat, &channels))
        return std::nullopt;
    SDL_AudioCVT converter;
    if (SDL_BuildAudioCVT(&converter, format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                          Uint8(format.channels), int(format.samplesPerSec), mixFormat,
                          Uint8(channels), rate) < 0)
        return std::nullopt;
    // Widened before multiplying, since a 32-bit product could wrap and slip under the limit.
    return std::uint64_t(bytes) * std::uint64_t(converter.len_mult);
}

void put16(std::uint8_t* at, std::uint32_t value) {
    // Written byte by byte, low byte first, whatever the machine's byte order: 44100 (0xAC44)
    // becomes 44 AC.
    at[0] = std::uint8_t(value);
    at[1] = std::uint8_t(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

void putId(std::uint8_t* at, const char (&id)[5]) {
    std::copy(id, id + 4, at);
}

// The checked format and samples as a plain PCM file, so that SDL_mixer's decoder sees nothing
// of the original file but what was checked.
std::vector<std::uint8_t> plainWave(const WaveFormat& format, WaveReader& wave,
                                    std::uint32_t bytes) {
    std::vector<std::uint8_t> file(kHeaderBytes + bytes);
    std::uint8_t* at = file.data();
    putId(at, "RIFF");
    // The RIFF size leaves out its own eight-byte header: 1000 sample bytes make a 1044-byte file
    // and a size of 1036.
    put32(at + 4, std::uint32_t(file.size() - 8));
    putId(at + 8, "WAVE");
    putId(at + 12, "fmt ");
    put32(at + 16, 16);
    put16(at + 20, kWaveFormatPcm);
    put16(at + 22, format.channels);
    put32(at + 24, format.samplesPerSec);
    put32(at + 28, format.samplesPerSec * format.blockAlign);
    put16(at + 32, format.blockAlign);
    put16(at + 34, format.bitsPerSample);
    putId(at + 36, "data");
    put32(at + 40, bytes);
    wave.readData({at + kHeaderBytes, bytes});
    return file;
}

} // namespace

std::optional<EffectChunk> EffectChunk::load(WaveReader& wave) {
    const WaveFormat& format = wave.format();
    if (!playable(format, wave.dataSize()))
        return std::nullopt;
    // A last partial frame is not played.
    const std::uint32_t bytes = wave.dataSize() - wave.dataSize() % format.blockAlign;
    // At least one frame is left, as there are 4 bytes or more and a frame has at most 4. With
    // 4-byte frames, 1003 bytes become 1000.
    const auto converted = conversionBytes(format, bytes);
    if (!converted || *converted > kMaxBytes)
        return std::nullopt;

    const std::vector<std::uint8_t> file = plainWave(format, wave, bytes);
    // The final 1 makes SDL_mixer close the stream, on failure too. The chunk holds its own
    // decoded samples, so the file buffer may go afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    if (!chunk)
        return std::nullopt;
    return EffectChunk(chunk);
}

std::span<const std::uint8_t> EffectChunk::samples() const {
    // A view into the chunk, counted in bytes and valid only while this object holds it.
    return {chunk_->abuf, chunk_->alen};
}

void EffectChunk::Free::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

} // namespace zorbel::sound
