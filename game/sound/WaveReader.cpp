#include "game/sound/WaveReader.h"

#include "game/sound/RiffFile.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace zorbel {

namespace {

class FileSource : public ByteSource {
public:
    explicit FileSource(const std::filesystem::path& fileName)
        : file_(fileName, std::ios::binary) {}

    bool IsOpen() const { return file_.is_open(); }

    bool ReadAt(std::uint64_t offset, void* into, std::size_t bytes) override {
        if (offset > std::uint64_t(std::numeric_limits<std::streamoff>::max()))
            return false;
        file_.clear();
        file_.seekg(std::streamoff(offset));
        file_.read(static_cast<char*>(into), std::streamsize(bytes));
        return file_ && std::size_t(file_.gcount()) == bytes;
    }

    std::optional<std::uint64_t> Size() override {
        file_.clear();
        file_.seekg(0, std::ios::end);
        const std::streamoff end = file_.tellg();
        if (!file_ || end < 0)
            return std::nullopt;
        return std::uint64_t(end);
    }

private:
    std::ifstream file_;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes)
        : bytes_(bytes) {}

    bool ReadAt(std::uint64_t offset, void* into, std::size_t bytes) override {
        if (offset > bytes_.size() || bytes > bytes_.size() - offset)
            return false;
        // An empty chunk reads into an empty buffer, whose pointer may be null.
        if (bytes > 0)
            std::memcpy(into, bytes_.data() + offset, bytes);
        return true;
    }

    std::optional<std::uint64_t> Size() override { return bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
};

[[noreturn]] void Fail(const char* text) {
    throw EWaveFileError(text);
}

std::uint16_t Little16(const std::uint8_t* bytes) {
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

std::uint32_t Little32(const std::uint8_t* bytes) {
    return Little16(bytes) | Little16(bytes + 2) << 16;
}

WaveFormatEx ReadFormat(RiffFile& riff, const RiffChunk& riffChunk) {
    RiffChunk fmt;
    if (!riff.DescendInto(riffChunk, FourCC("fmt "), fmt))
        Fail("Couldn't find 'fmt' chunk!");
    if (fmt.size < 16)
        Fail("Abnormal 'fmt' size!");

    std::uint8_t bytes[16];
    if (!riff.Read(bytes, sizeof bytes))
        Fail("Error reading 'fmt' chunk!");
    WaveFormatEx format;
    format.formatTag = Little16(bytes);
    format.channels = Little16(bytes + 2);
    format.samplesPerSec = Little32(bytes + 4);
    format.avgBytesPerSec = Little32(bytes + 8);
    format.blockAlign = Little16(bytes + 12);
    format.bitsPerSample = Little16(bytes + 14);

    // A 16-byte "fmt " chunk has no extra size; never read it from the next chunk.
    if (format.formatTag != WaveFormatPcm && fmt.size >= 18) {
        std::uint8_t extra[2];
        if (!riff.Read(extra, sizeof extra))
            Fail("Error reading 'waveformatex' length!");
        format.extraSize = Little16(extra);
    }

    if (!riff.Ascend(fmt))
        Fail("Error ascending from 'fmt' chunk!");
    return format;
}

WaveData ReadWave(ByteSource& source) {
    RiffFile riff(source);
    RiffChunk riffChunk;
    if (!riff.Descend(riffChunk))
        Fail("Invalid multimedia file!");
    if (riffChunk.id != FourCC("RIFF") || riffChunk.formType != FourCC("WAVE"))
        Fail("Not a wave file!");

    WaveData wave;
    wave.format = ReadFormat(riff, riffChunk);

    if (!riff.Seek(riffChunk.dataOffset + 4))
        Fail("Error seeking data!");
    RiffChunk data;
    if (!riff.DescendInto(riffChunk, FourCC("data"), data))
        Fail("Couldn't find 'data' chunk!");
    const auto size = source.Size();
    if (!size)
        Fail("Error getting info!");
    if (data.dataOffset > *size || data.size > *size - data.dataOffset)
        Fail("Wave data is truncated!");

    wave.samples.resize(data.size);
    if (!riff.Read(wave.samples.data(), wave.samples.size()))
        Fail("Wave data is truncated!");
    return wave;
}

} // namespace

WaveData ReadWaveFile(const std::filesystem::path& fileName) {
    FileSource source(fileName);
    if (!source.IsOpen())
        throw EWaveFileError("Couldn't open wave file " + fileName.string());
    return ReadWave(source);
}

WaveData ReadWaveMemory(std::span<const std::uint8_t> stream) {
    MemorySource source(stream);
    return ReadWave(source);
}

} // namespace zorbel
