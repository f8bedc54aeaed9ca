/*
 * Walks the chunks of a RIFF file with a single cursor, position_, at which each header or data
 * read starts. A caller descends into the outer chunk, searches its children, reads their data and
 * ascends. Offsets are absolute and 64 bits wide, so adding a 32-bit chunk size to a data offset
 * does not wrap at 4 GiB.
 */
#include "game/sound/RiffFile.h"

namespace zorbel::sound {

namespace {

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

bool hasFormType(std::uint32_t id) {
    return id == fourCC("RIFF") || id == fourCC("LIST");
}

// An odd-sized chunk is followed by a pad byte that its size leaves out: data at 20 with size 5
// ends at 25, and the next chunk starts at 26.
std::uint64_t paddedEnd(const RiffChunk& chunk) {
    return chunk.dataOffset + chunk.size + (chunk.size & 1);
}

} // namespace

bool RiffFile::descend(RiffChunk& chunk) {
    std::uint8_t header[8];
    if (!source_.readAt(position_, header, sizeof header))
        return false;
    RiffChunk found;
    found.id = littleEndian32(header);
    found.size = littleEndian32(header + 4);
    found.dataOffset = position_ + sizeof header;
    if (hasFormType(found.id)) {
        std::uint8_t form[4];
        if (!source_.readAt(found.dataOffset, form, sizeof form))
            return false;
        found.formType = littleEndian32(form);
    }
    // The caller's chunk and the cursor change only after all reads succeeded; a failed descend
    // leaves both as they were.
    chunk = found;
    position_ = found.dataOffset + (hasFormType(found.id) ? 4 : 0);
    return true;
}

bool RiffFile::descendInto(const RiffChunk& parent, std::uint32_t id, RiffChunk& chunk) {
    const std::uint64_t parentEnd = parent.dataOffset + parent.size;
    std::uint64_t at = position_;
    while (at + 8 <= parentEnd) {
        position_ = at;
        RiffChunk child;
        if (!descend(child))
            return false;
        if (child.id == id) {
            chunk = child;
            // The child is entered at the start of its data, so for a "LIST" child the cursor
            // stands on the form type, unlike after descend.
            position_ = child.dataOffset;
            return true;
        }
        at = paddedEnd(child);
    }
    return false;
}

bool RiffFile::read(void* into, std::size_t bytes) {
    if (!source_.readAt(position_, into, bytes))
        return false;
    position_ += bytes;
    return true;
}

bool RiffFile::ascend(const RiffChunk& chunk) {
    if (!seek(chunk.dataOffset + chunk.size))
        return false;
    // The pad byte of an odd-sized chunk at the very end of a file may be missing.
    seek(paddedEnd(chunk));
    return true;
}

bool RiffFile::seek(std::uint64_t offset) {
    const auto size = source_.size();
    if (!size || offset > *size)
        return false;
    position_ = offset;
    return true;
}

} // namespace zorbel::sound
