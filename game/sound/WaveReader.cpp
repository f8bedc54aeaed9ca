/*
 * Checks a WAV file's chunks on opening and notes the format and where the samples lie, leaving
 * the samples unread until readData. Disk and memory sit behind the same positional read
 * interface, so the parsing is shared. A failed step ends in a WaveFileError, and no half-opened
 * reader is ever returned.
 */
#include "game/sound/WaveReader.h"

#include "game/sound/RiffFile.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace zorbel::sound {

namespace {

class FileSource : public ByteSource {
public:
    explicit FileSource(const std::filesystem::path& fileName)
        : file_(fileName, std::ios::binary) {}

    bool isOpen() const { return file_.is_open(); }

    bool readAt(std::uint64_t offset, void* into, std::size_t bytes) override {
        // A larger offset would not fit the signed stream offset it is cast to.
        if (offset > std::uint64_t(std::numeric_limits<std::streamoff>::max()))
            return false;
        // An earlier short read leaves error flags set, which would make this seek fail.
        file_.clear();
        file_.seekg(std::streamoff(offset));
        file_.read(static_cast<char*>(into), std::streamsize(bytes));
        return file_ && std::size_t(file_.gcount()) == bytes;
    }

    // Moves the read position to the end, which does no harm because readAt seeks before it reads.
    std::optional<std::uint64_t> size() override {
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
    explicit MemorySource(std::vector<std::uint8_t> bytes)
        : bytes_(std::move(bytes)) {}

    bool readAt(std::uint64_t offset, void* into, std::size_t bytes) override {
        // Subtracting avoids the overflow that offset + bytes could have. In a 10-byte source, 4
        // bytes at offset 8 fail because only 2 are left.
        if (offset > bytes_.size() || bytes > bytes_.size() - offset)
            return false;
        // An empty chunk reads into an empty buffer, whose pointer may be null.
        if (bytes > 0)
            std::memcpy(into, bytes_.data() + offset, bytes);
        return true;
    }

    std::optional<std::uint64_t> size() override { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

[[noreturn]] void fail(const char* text) {
    throw WaveFileError(text);
}

std::uint16_t little16(const std::uint8_t* bytes) {
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

// Joins two halves, low one first: the bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t little32(const std::uint8_t* bytes) {
    return little16(bytes) | little16(bytes + 2) << 16;
}

// Fields are picked by byte offset, so neither struct padding nor the host's byte order matters.
// The chunk may be longer than 16 bytes; PCM keeps an extra size of 0.
WaveFormat readFormat(RiffFile& riff, const RiffChunk& riffChunk) {
    RiffChunk fmt;
    if (!riff.descendInto(riffChunk, fourCC("fmt "), fmt))
        fail("Couldn't find 'fmt' chunk!");
    if (fmt.size < 16)
        fail("Abnormal 'fmt' size!");

    std::uint8_t bytes[16];
    if (!riff.read(bytes, sizeof bytes))
        fail("Error reading 'fmt' chunk!");
    WaveFormat format;
    format.formatTag = little16(bytes);
    format.channels = little16(bytes + 2);
    format.samplesPerSec = little32(bytes + 4);
    format.avgBytesPerSec = little32(bytes + 8);
    format.blockAlign = little16(bytes + 12);
    format.bitsPerSample = little16(bytes + 14);

    // A 16-byte "fmt " chunk has no extra size; never read it from the next chunk.
    if (format.formatTag != kWaveFormatPcm && fmt.size >= 18) {
        std::uint8_t extra[2];
        if (!riff.read(extra, sizeof extra))
            fail("Error reading 'waveformatex' length!");
        format.extraSize = little16(extra);
    }

    if (!riff.ascend(fmt))
        fail("Error ascending from 'fmt' chunk!");
    return format;
}

} // namespace

WaveReader::WaveReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)) {
    RiffFile riff(*source_);
    RiffChunk riffChunk;
    if (!riff.descend(riffChunk))
        fail("Invalid multimedia file!");
    if (riffChunk.id != fourCC("RIFF") || riffChunk.formType != fourCC("WAVE"))
        fail("Not a wave file!");

    format_ = readFormat(riff, riffChunk);

    // Goes back to just behind the 4-byte form type, so the "data" chunk is found even when it
    // comes before "fmt ".
    if (!riff.seek(riffChunk.dataOffset + 4))
        fail("Error seeking data!");
    RiffChunk data;
    if (!riff.descendInto(riffChunk, fourCC("data"), data))
        fail("Couldn't find 'data' chunk!");
    const auto size = source_->size();
    if (!size)
        fail("Error getting info!");
    // A header can claim more than the source holds. With 1000 bytes and data at 44, at most 956
    // are accepted; testing the offset first keeps the subtraction from wrapping.
    if (data.dataOffset > *size || data.size > *size - data.dataOffset)
        fail("Wave data is truncated!");
    dataOffset_ = data.dataOffset;
    dataSize_ = data.size;
}

// Defaulted here because the header only declares ByteSource, and unique_ptr needs the complete
// type to delete it.
WaveReader::WaveReader(WaveReader&&) noexcept = default;
WaveReader& WaveReader::operator=(WaveReader&&) noexcept = default;
WaveReader::~WaveReader() = default;

WaveReader WaveReader::openFile(const std::filesystem::path& fileName) {
    auto source = std::make_unique<FileSource>(fileName);
    // Tested before parsing, so a missing file is reported by name and not as an invalid one.
    if (!source->isOpen())
        throw WaveFileError("Couldn't open wave file " + fileName.string());
    return WaveReader(std::move(source));
}

WaveReader WaveReader::openMemory(std::vector<std::uint8_t> bytes) {
    return WaveReader(std::make_unique<MemorySource>(std::move(bytes)));
}

// A span shorter than the data gets the first part of the samples.
void WaveReader::readData(std::span<std::uint8_t> into) {
    // The file may have been cut short since it was opened.
    if (into.size() > dataSize_ || !source_->readAt(dataOffset_, into.data(), into.size()))
        fail("Wave data is truncated!");
}

} // namespace zorbel::sound
