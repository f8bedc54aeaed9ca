#include "game/net/RingBuffer.h"

#include <gtest/gtest.h>

using zorbel::RingBuffer;

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// Brings an empty ring of capacity 10 to read and write position `at`.
RingBuffer RingAt(std::size_t at) {
    RingBuffer ring(10);
    const std::vector<std::uint8_t> filler(at, 0xEE);
    ring.Write(filler.data(), filler.size());
    ring.Read(at, true);
    return ring;
}

TEST(RingBufferTest, WriteEndingAtTheEndLeavesWritePositionZero) {
    RingBuffer ring = RingAt(6);
    const auto bytes = Bytes({1, 2, 3, 4});
    ASSERT_TRUE(ring.Write(bytes.data(), bytes.size()));
    EXPECT_EQ(ring.WritePosition(), 0u);
    EXPECT_EQ(ring.Count(), 4u);
    EXPECT_EQ(ring.Read(4, true), bytes);
    EXPECT_EQ(ring.ReadPosition(), 0u);
}

TEST(RingBufferTest, WriteAcrossTheEndWrapsToTheStart) {
    RingBuffer ring = RingAt(8);
    const auto bytes = Bytes({1, 2, 3, 4, 5});
    ASSERT_TRUE(ring.Write(bytes.data(), bytes.size()));
    EXPECT_EQ(ring.WritePosition(), 3u);
    EXPECT_EQ(ring.Read(5, false), bytes);
    EXPECT_EQ(ring.Count(), 5u) << "reading without consuming keeps the bytes";
    EXPECT_EQ(ring.Read(2, true), Bytes({1, 2}));
    EXPECT_EQ(ring.ReadPosition(), 0u);
    EXPECT_EQ(ring.Read(3, true), Bytes({3, 4, 5}));
    EXPECT_EQ(ring.Count(), 0u);
}

TEST(RingBufferTest, PeekBackReadsEntriesStoredEarlierAcrossTheWrap) {
    RingBuffer ring = RingAt(7);
    const auto bytes = Bytes({10, 11, 12, 13, 14, 15});
    ring.Write(bytes.data(), bytes.size());
    EXPECT_EQ(ring.PeekBack(2, 0), Bytes({14, 15}));
    EXPECT_EQ(ring.PeekBack(2, 2), Bytes({12, 13}));
    EXPECT_EQ(ring.PeekBack(3, 3), Bytes({10, 11, 12}));
    EXPECT_EQ(ring.Count(), 6u);
}

TEST(RingBufferTest, RefusesWhatDoesNotFitOrIsNotStored) {
    RingBuffer ring(4);
    const auto bytes = Bytes({1, 2, 3, 4, 5});
    EXPECT_FALSE(ring.Write(bytes.data(), 5));
    EXPECT_TRUE(ring.Write(bytes.data(), 4));
    EXPECT_FALSE(ring.Write(bytes.data(), 1));
    EXPECT_EQ(ring.Free(), 0u);
    EXPECT_EQ(ring.PeekBack(4, 0), Bytes({1, 2, 3, 4})) << "a full ring peeks from its start";
    EXPECT_TRUE(ring.Read(5, false).empty());
    EXPECT_TRUE(ring.PeekBack(2, 3).empty());
    EXPECT_EQ(ring.Count(), 4u);
}

// Zero-length blocks hand null pointers around; the sanitizer build checks that none reaches
// memcpy.
TEST(RingBufferTest, ZeroLengthBlocksChangeNothing) {
    for (std::size_t at : {0u, 3u, 9u}) {
        SCOPED_TRACE(at);
        RingBuffer ring = RingAt(at);
        EXPECT_TRUE(ring.Write(nullptr, 0));
        EXPECT_TRUE(ring.Read(0, true).empty());
        EXPECT_TRUE(ring.PeekBack(0, 0).empty());
        EXPECT_EQ(ring.Count(), 0u);
        EXPECT_EQ(ring.ReadPosition(), at);
        EXPECT_EQ(ring.WritePosition(), at);
    }
}

} // namespace
