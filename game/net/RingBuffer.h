#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zorbel::net {

// A byte ring of fixed capacity. A connection's receive thread appends what arrives and takes
// whole frames from the front.
class RingBuffer {
public:
    explicit RingBuffer(std::size_t capacity);

    std::size_t capacity() const { return capacity_; }
    std::size_t count() const { return count_; }
    std::size_t free() const { return capacity_ - count_; }
    std::size_t readPosition() const { return read_; }
    std::size_t writePosition() const { return write_; }

    // Appends n bytes, wrapping at the end of the storage. Refuses (false) what does not fit.
    bool write(const std::uint8_t* bytes, std::size_t n);
    // The n oldest bytes; consumed when asked. Empty when fewer than n are stored.
    std::vector<std::uint8_t> read(std::size_t n, bool consume);
    // The n bytes that end `back` bytes before the write position. Empty when they are not
    // all stored.
    std::vector<std::uint8_t> peekBack(std::size_t n, std::size_t back) const;

private:
    void copyOut(std::size_t from, std::size_t n, std::uint8_t* out) const;

    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> storage_;
    std::size_t read_ = 0;
    std::size_t write_ = 0;
    std::size_t count_ = 0;
};

} // namespace zorbel::net
