/*
 * Keeps bytes in arrival order in one fixed block: read_ marks the oldest byte, write_ the place
 * for the next, and count_ tells full from empty when the two meet. Copies that cross the end of
 * the block are split in two. Nothing here locks, so calls from several threads must be kept apart
 * by the caller.
 */
#include "game/net/RingBuffer.h"

#include <algorithm>
#include <cstring>

namespace zorbel::net {

RingBuffer::RingBuffer(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1))
    , storage_(new std::uint8_t[capacity_]) {}

bool RingBuffer::write(const std::uint8_t* bytes, std::size_t n) {
    if (n > free())
        return false;
    if (n == 0)
        return true; // `bytes` may be null then, which memcpy must never see
    // With capacity 8, write_ 6 and n 5, two bytes go to the end, three to the start, and write_
    // becomes 3.
    const std::size_t first = std::min(n, capacity_ - write_);
    std::memcpy(storage_.get() + write_, bytes, first);
    std::memcpy(storage_.get(), bytes + first, n - first);
    write_ = (write_ + n) % capacity_;
    count_ += n;
    return true;
}

void RingBuffer::copyOut(std::size_t from, std::size_t n, std::uint8_t* out) const {
    if (n == 0)
        return; // an empty block has no storage: `out` is null
    const std::size_t first = std::min(n, capacity_ - from);
    std::memcpy(out, storage_.get() + from, first);
    std::memcpy(out + first, storage_.get(), n - first);
}

std::vector<std::uint8_t> RingBuffer::read(std::size_t n, bool consume) {
    if (n > count_)
        return {};
    std::vector<std::uint8_t> block(n);
    copyOut(read_, n, block.data());
    if (consume) {
        read_ = (read_ + n) % capacity_;
        count_ -= n;
    }
    return block;
}

std::vector<std::uint8_t> RingBuffer::peekBack(std::size_t n, std::size_t back) const {
    if (n + back > count_)
        return {};
    std::vector<std::uint8_t> block(n);
    const std::size_t from = (write_ + capacity_ - (n + back) % capacity_) % capacity_;
    copyOut(from, n, block.data());
    return block;
}

} // namespace zorbel::net
