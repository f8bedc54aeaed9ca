#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zorbel::sound {

// Where the bytes of a RIFF file come from: an open file or a block of memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads exactly `bytes` bytes at `offset`; false when the source ends before.
    virtual bool readAt(std::uint64_t offset, void* into, std::size_t bytes) = 0;
    virtual std::optional<std::uint64_t> size() = 0;
};

constexpr std::uint32_t fourCC(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

struct RiffChunk {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    std::uint64_t dataOffset = 0;
    std::uint32_t formType = 0; // only for "RIFF" and "LIST" chunks
};

// Chunk navigation with a read cursor: descend into a chunk, search a child chunk by id, read,
// ascend past a chunk, seek.
class RiffFile {
public:
    explicit RiffFile(ByteSource& source)
        : source_(source) {}

    // Descends into the chunk at the cursor (reading the form type of "RIFF"/"LIST").
    bool descend(RiffChunk& chunk);
    // Searches the children of `parent` from the cursor on for the chunk `id` and descends.
    bool descendInto(const RiffChunk& parent, std::uint32_t id, RiffChunk& chunk);
    bool read(void* into, std::size_t bytes);
    // Moves the cursor past the end of `chunk` (and its pad byte).
    bool ascend(const RiffChunk& chunk);
    bool seek(std::uint64_t offset);

private:
    ByteSource& source_;
    std::uint64_t position_ = 0;
};

} // namespace zorbel::sound
