#pragma once

#include <QtEndian>
#include <cstdint>

namespace installer::package {

// The on-disk layout of a package: 42-byte node records, each optionally followed by
// length-prefixed byte blocks for its name and value.
namespace record {

inline constexpr int kNodeSize = 42;
inline constexpr int kNameFlag = 24;
inline constexpr int kValueFlag = 26;
inline constexpr int kAttributeFlag = 27;
inline constexpr int kChildFlag = 28;
inline constexpr int kSiblingFlag = 29;
inline constexpr int kBlockHeaderSize = 8;

inline qint32 readInt32(const char* at) {
    return qFromLittleEndian<qint32>(at);
}

} // namespace record

} // namespace installer::package
