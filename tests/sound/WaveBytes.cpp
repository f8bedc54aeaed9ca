/*
 * Builds WAV files byte by byte, so that tests can make both correct and deliberately broken ones.
 * The pieces nest: formatBody fills a "fmt " chunk, pcmWave puts it before a "data" chunk, and
 * riff wraps both. Sizes come from the real bodies unless a caller declares another.
 */
#include "tests/sound/WaveBytes.h"

#include <fstream>

namespace zorbel::sound::test {

void append16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(std::uint8_t(value));
    bytes.push_back(std::uint8_t(value >> 8));
}

// Low half first, which with append16 gives little-endian order: 0x12345678 becomes 78 56 34 12.
void append32(Bytes& bytes, std::uint32_t value) {
    append16(bytes, std::uint16_t(value));
    append16(bytes, std::uint16_t(value >> 16));
}

Bytes chunk(const std::string& id, const Bytes& body, long declaredSize) {
    Bytes bytes(id.begin(), id.end());
    append32(bytes, declaredSize < 0 ? std::uint32_t(body.size()) : std::uint32_t(declaredSize));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // RIFF chunks start at even offsets. The pad byte follows the real body length and is not
    // counted in the size field.
    if (body.size() % 2)
        bytes.push_back(0);
    return bytes;
}

Bytes riff(const std::string& formType, const Bytes& chunks) {
    Bytes body(formType.begin(), formType.end());
    body.insert(body.end(), chunks.begin(), chunks.end());
    return chunk("RIFF", body);
}

Bytes formatBody(const WaveFormat& format, int extraSize) {
    Bytes bytes;
    append16(bytes, format.formatTag);
    append16(bytes, format.channels);
    append32(bytes, format.samplesPerSec);
    append32(bytes, format.avgBytesPerSec);
    append16(bytes, format.blockAlign);
    append16(bytes, format.bitsPerSample);
    if (extraSize >= 0)
        append16(bytes, std::uint16_t(extraSize));
    return bytes;
}

WaveFormat pcmFormat(int channels, int bits, int rate) {
    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = std::uint16_t(channels);
    format.samplesPerSec = std::uint32_t(rate);
    // Must be set before avgBytesPerSec, which is computed from it. Mono 16-bit at 22050 Hz gives
    // 2 bytes a frame and 44100 bytes a second.
    format.blockAlign = std::uint16_t(channels * bits / 8);
    format.bitsPerSample = std::uint16_t(bits);
    format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
    return format;
}

Bytes pcmWave(const WaveFormat& format, const Bytes& samples) {
    Bytes chunks = chunk("fmt ", formatBody(format));
    const Bytes data = chunk("data", samples);
    chunks.insert(chunks.end(), data.begin(), data.end());
    return riff("WAVE", chunks);
}

Bytes humWave(int frames) {
    Bytes samples(std::size_t(frames), 128);
    // A square wave of eight samples at 134 and eight at 122, around the 8-bit rest value of 128;
    // sixteen samples at 8000 Hz make 500 Hz.
    for (int i = 0; i < frames; ++i)
        samples[std::size_t(i)] = std::uint8_t(128 + (i % 16 < 8 ? 6 : -6));
    return pcmWave(pcmFormat(1, 8, 8000), samples);
}

void writeFile(const std::filesystem::path& fileName, const Bytes& bytes) {
    std::filesystem::create_directories(fileName.parent_path());
    // Truncating matters when a test rewrites a file with fewer bytes. The stream closes on
    // return, so the content can be read straight afterwards.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace zorbel::sound::test
