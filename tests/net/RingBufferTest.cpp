/*
 * Checks RingBuffer where its read and write positions pass the end of the storage. The helper
 * ringAt moves an empty ring close to that end, so that a short write has to wrap, and the cases
 * then compare the returned bytes, the count and both positions. Calls that are refused must leave
 * the stored bytes as they were.
 */
#include "game/net/RingBuffer.h"

#include <gtest/gtest.h>

using zorbel::net::RingBuffer;

namespace {

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// Brings an empty ring of capacity 10 to read and write position `at`.
RingBuffer ringAt(std::size_t at) {
    RingBuffer ring(10);
    const std::vector<std::uint8_t> filler(at, 0xEE);
    ring.write(filler.data(), filler.size());
    // Consuming the filler brings the read position up to the write position with nothing stored.
    // `at` must not exceed 10, since a larger write is refused.
    ring.read(at, true);
    return ring;
}

// From 6, four bytes fill indexes 6 to 9, and the position must then be 0, not 10.
TEST(RingBufferTest, WriteEndingAtTheEndLeavesWritePositionZero) {
    RingBuffer ring = ringAt(6);
    const auto bytes = bytesOf({1, 2, 3, 4});
    ASSERT_TRUE(ring.write(bytes.data(), bytes.size()));
    EXPECT_EQ(ring.writePosition(), 0u);
    EXPECT_EQ(ring.count(), 4u);
    EXPECT_EQ(ring.read(4, true), bytes);
    EXPECT_EQ(ring.readPosition(), 0u);
}

TEST(RingBufferTest, WriteAcrossTheEndWrapsToTheStart) {
    RingBuffer ring = ringAt(8);
    const auto bytes = bytesOf({1, 2, 3, 4, 5});
    ASSERT_TRUE(ring.write(bytes.data(), bytes.size()));
    // Bytes 1 and 2 take indexes 8 and 9; 3, 4 and 5 take 0 to 2.
    EXPECT_EQ(ring.writePosition(), 3u);
    EXPECT_EQ(ring.read(5, false), bytes);
    EXPECT_EQ(ring.count(), 5u) << "reading without consuming keeps the bytes";
    EXPECT_EQ(ring.read(2, true), bytesOf({1, 2}));
    EXPECT_EQ(ring.readPosition(), 0u);
    EXPECT_EQ(ring.read(3, true), bytesOf({3, 4, 5}));
    EXPECT_EQ(ring.count(), 0u);
}

TEST(RingBufferTest, PeekBackReadsEntriesStoredEarlierAcrossTheWrap) {
    RingBuffer ring = ringAt(7);
    const auto bytes = bytesOf({10, 11, 12, 13, 14, 15});
    ring.write(bytes.data(), bytes.size());
    EXPECT_EQ(ring.peekBack(2, 0), bytesOf({14, 15}));
    // The second argument skips the newest bytes: past 14 and 15 come 12 and 13, at indexes 9 and
    // 0.
    EXPECT_EQ(ring.peekBack(2, 2), bytesOf({12, 13}));
    EXPECT_EQ(ring.peekBack(3, 3), bytesOf({10, 11, 12}));
    EXPECT_EQ(ring.count(), 6u);
}

TEST(RingBufferTest, RefusesWhatDoesNotFitOrIsNotStored) {
    RingBuffer ring(4);
    const auto bytes = bytesOf({1, 2, 3, 4, 5});
    EXPECT_FALSE(ring.write(bytes.data(), 5));
    EXPECT_TRUE(ring.write(bytes.data(), 4));
    EXPECT_FALSE(ring.write(bytes.data(), 1));
    EXPECT_EQ(ring.free(), 0u);
    EXPECT_EQ(ring.peekBack(4, 0), bytesOf({1, 2, 3, 4})) << "a full ring peeks from its start";
    EXPECT_TRUE(ring.read(5, false).empty());
    // Two bytes behind three skipped would need five stored; the result is empty, not shortened.
    EXPECT_TRUE(ring.peekBack(2, 3).empty());
    EXPECT_EQ(ring.count(), 4u);
}

// Zero-length blocks hand null pointers around; the sanitizer build checks that none reaches
// memcpy.
TEST(RingBufferTest, ZeroLengthBlocksChangeNothing) {
    for (std::size_t at : {0u, 3u, 9u}) {
        SCOPED_TRACE(at);
        RingBuffer ring = ringAt(at);
        EXPECT_TRUE(ring.write(nullptr, 0));
        EXPECT_TRUE(ring.read(0, true).empty());
        EXPECT_TRUE(ring.peekBack(0, 0).empty());
        EXPECT_EQ(ring.count(), 0u);
        EXPECT_EQ(ring.readPosition(), at);
        EXPECT_EQ(ring.writePosition(), at);
    }
}

} // namespace
