/*
 * Gives the sound layer DirectSound's result codes, flags, limits and buffer description as plain
 * C++ constants and types, so code written against that interface works without its headers. The
 * numbers keep DirectSound's values; changing one would change the codes shown in error texts.
 */
#pragma once

#include "game/sound/WaveFormat.h"

#include <cstdint>

namespace zorbel {

// Result codes of the sound device layer, with DirectSound's values.
using DSResult = std::uint32_t;

inline constexpr DSResult kDsOk = 0;
inline constexpr DSResult kDserrUnsupported = 0x80004001;
inline constexpr DSResult kDserrGeneric = 0x80004005;
inline constexpr DSResult kDserrNoaggregation = 0x80040110;
inline constexpr DSResult kDserrOutofmemory = 0x8007000E;
inline constexpr DSResult kDserrInvalidparam = 0x80070057;
// From here on the codes share the upper half 0x8878 and differ in the lower half, which counts in
// decimal: 0x000A is 10, 0x001E is 30.
inline constexpr DSResult kDserrAllocated = 0x8878000A;
inline constexpr DSResult kDserrControlunavail = 0x8878001E;
inline constexpr DSResult kDserrInvalidcall = 0x88780032;
inline constexpr DSResult kDserrPriolevelneeded = 0x88780046;
inline constexpr DSResult kDserrBadformat = 0x88780064;
inline constexpr DSResult kDserrNodriver = 0x88780078;
inline constexpr DSResult kDserrAlreadyinitialized = 0x88780082;
inline constexpr DSResult kDserrBufferlost = 0x88780096;
inline constexpr DSResult kDserrOtherapphasprio = 0x887800A0;
inline constexpr DSResult kDserrUninitialized = 0x887800AA;

// Buffer capabilities.
inline constexpr std::uint32_t kDsbcapsPrimarybuffer = 0x1;
// Each capability is a bit of its own, so they combine with OR: pan and volume control together
// are 0x40 | 0x80 = 0xC0.
inline constexpr std::uint32_t kDsbcapsStatic = 0x2;
inline constexpr std::uint32_t kDsbcapsCtrL3D = 0x10;
inline constexpr std::uint32_t kDsbcapsCtrlfrequency = 0x20;
inline constexpr std::uint32_t kDsbcapsCtrlpan = 0x40;
inline constexpr std::uint32_t kDsbcapsCtrlvolume = 0x80;
inline constexpr std::uint32_t kDsbcapsCtrlpositionnotify = 0x100;
inline constexpr std::uint32_t kDsbcapsGlobalfocus = 0x8000;
inline constexpr std::uint32_t kDsbcapsGetcurrentpositioN2 = 0x10000;

// Play and lock flags overlap in value (both have a 0x1), so one must not be passed where the
// other is expected.
inline constexpr std::uint32_t kDsbplayLooping = 0x1;
inline constexpr std::uint32_t kDsblockFromwritecursor = 0x1;
inline constexpr std::uint32_t kDsblockEntirebuffer = 0x2;

// Hundredths of a decibel of attenuation: 0 is full volume and -10000 is 100 dB down, so there is
// no amplification.
inline constexpr long kDsbvolumeMin = -10000;
inline constexpr long kDsbvolumeMax = 0;
inline constexpr long kDsbpanLeft = -10000;
inline constexpr long kDsbpanRight = 10000;

inline constexpr std::uint32_t kDsbsizeMin = 4;
inline constexpr std::uint32_t kDsbsizeMax = 0x0FFFFFFF;

// Notification offset signalled when playback stops.
inline constexpr std::uint32_t kDsbpnOffsetstop = 0xFFFFFFFF;

// Cooperative levels.
inline constexpr std::uint32_t kDssclNormal = 1;
inline constexpr std::uint32_t kDssclPriority = 2;
// The levels are consecutive numbers, not bits: 3 is not normal and priority combined.
inline constexpr std::uint32_t kDssclExclusive = 3;
inline constexpr std::uint32_t kDssclWriteprimary = 4;

// The 20-byte buffer description.
struct DSBufferDesc {
    // Five fields of four bytes with 32-bit pointers. With 64-bit pointers sizeof gives 24, so the
    // two must not be equated.
    std::uint32_t size = 20;
    std::uint32_t flags = 0;
    std::uint32_t bufferBytes = 0;
    std::uint32_t reserved = 0;
    // Not owned: the format must outlive the use of the description.
    const WaveFormatEx* format = nullptr;
};

// The window that owns the sound device (its native handle; only recorded).
using WindowHandle = std::uintptr_t;

} // namespace zorbel
