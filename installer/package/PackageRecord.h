#pragma once

#include <QtEndian>
#include <cstdint>

// The on-disk layout of a package: 42-byte node records, each optionally followed by
// length-prefixed byte blocks for its name and value.
namespace installer::PackageRecord {

inline constexpr int NodeSize = 42;
inline constexpr int NameFlag = 24;
inline constexpr int ValueFlag = 26;
inline constexpr int AttributeFlag = 27;
inline constexpr int ChildFlag = 28;
inline constexpr int SiblingFlag = 29;
inline constexpr int BlockHeaderSize = 8;

inline qint32 readInt32(const char* at) {
    return qFromLittleEndian<qint32>(at);
}

} // namespace installer::PackageRecord
