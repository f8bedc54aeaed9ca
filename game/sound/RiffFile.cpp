#include "game/sound/RiffFile.h"

namespace zorbel {

namespace {

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

bool HasFormType(std::uint32_t id) {
    return id == FourCC("RIFF") || id == FourCC("LIST");
}

std::uint64_t PaddedEnd(const RiffChunk& chunk) {
    return chunk.dataOffset + chunk.size + (chunk.size & 1);
}

} // namespace

bool RiffFile::Descend(RiffChunk& chunk) {
    std::uint8_t header[8];
    if (!source_.ReadAt(position_, header, sizeof header))
        return false;
    RiffChunk found;
    found.id = LittleEndian32(header);
    found.size = LittleEndian32(header + 4);
    found.dataOffset = position_ + sizeof header;
    if (HasFormType(found.id)) {
        std::uint8_t form[4];
        if (!source_.ReadAt(found.dataOffset, form, sizeof form))
            return false;
        found.formType = LittleEndian32(form);
    }
    chunk = found;
    position_ = found.dataOffset + (HasFormType(found.id) ? 4 : 0);
    return true;
}

bool RiffFile::DescendInto(const RiffChunk& parent, std::uint32_t id, RiffChunk& chunk) {
    const std::uint64_t parentEnd = parent.dataOffset + parent.size;
    std::uint64_t at = position_;
    while (at + 8 <= parentEnd) {
        position_ = at;
        RiffChunk child;
        if (!Descend(child))
            return false;
        if (child.id == id) {
            chunk = child;
            position_ = child.dataOffset;
            return true;
        }
        at = PaddedEnd(child);
    }
    return false;
}

bool RiffFile::Read(void* into, std::size_t bytes) {
    if (!source_.ReadAt(position_, into, bytes))
        return false;
    position_ += bytes;
    return true;
}

bool RiffFile::Ascend(const RiffChunk& chunk) {
    if (!Seek(chunk.dataOffset + chunk.size))
        return false;
    // The pad byte of an odd-sized chunk at the very end of a file may be missing.
    Seek(PaddedEnd(chunk));
    return true;
}

bool RiffFile::Seek(std::uint64_t offset) {
    const auto size = source_.Size();
    if (!size || offset > *size)
        return false;
    position_ = offset;
    return true;
}

} // namespace zorbel
