#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorbel::net {

// Wire limits and layouts of the transport's two frame kinds. Integers are little-endian.
constexpr std::uint16_t kGamePort = 8888;
constexpr std::size_t kChunkBytes = 2550;      // message bytes in one data frame at most
constexpr std::size_t kDataHeaderBytes = 14;   // id, chunk, kind, total, n, last
constexpr std::size_t kDataFrameOverhead = 15; // header and the trailing byte
constexpr std::size_t kAckFrameBytes = 7;
// A message longer than this is refused; the largest real message is a 100 x 100 picture.
constexpr std::size_t kMaxMessageBytes = 4u << 20;

struct DataFrameHeader {
    std::uint32_t id = 0;
    std::uint16_t chunk = 0;
    std::uint32_t total = 0;
    std::uint16_t length = 0;
    bool last = false;
};

struct AckFrame {
    std::uint32_t id = 0;
    std::uint16_t chunk = 0;
};

inline std::uint32_t readLe(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

inline void writeLe(std::uint8_t* bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::vector<std::uint8_t> encodeDataFrame(const DataFrameHeader& header,
                                                 const std::uint8_t* bytes) {
    std::vector<std::uint8_t> frame(kDataFrameOverhead + header.length, 0);
    writeLe(&frame[0], header.id, 4);
    writeLe(&frame[4], header.chunk, 2);
    frame[6] = 0;
    writeLe(&frame[7], header.total, 4);
    writeLe(&frame[11], header.length, 2);
    frame[13] = header.last ? 1 : 0;
    std::copy(bytes, bytes + header.length, frame.begin() + kDataHeaderBytes);
    return frame;
}

inline DataFrameHeader decodeDataHeader(const std::uint8_t* frame) {
    return {readLe(frame, 4), static_cast<std::uint16_t>(readLe(frame + 4, 2)),
            readLe(frame + 7, 4), static_cast<std::uint16_t>(readLe(frame + 11, 2)),
            frame[13] != 0};
}

inline std::vector<std::uint8_t> encodeAckFrame(const AckFrame& ack) {
    std::vector<std::uint8_t> frame(kAckFrameBytes, 0);
    writeLe(&frame[0], ack.id, 4);
    writeLe(&frame[4], ack.chunk, 2);
    frame[6] = 1;
    return frame;
}

inline AckFrame decodeAckFrame(const std::uint8_t* frame) {
    return {readLe(frame, 4), static_cast<std::uint16_t>(readLe(frame + 4, 2))};
}

} // namespace zorbel::net
