#pragma once

#include "game/sound/WaveFormat.h"

#include <cstdint>

namespace zorbel {

// Result codes of the sound device layer, with DirectSound's values.
using DSResult = std::uint32_t;

inline constexpr DSResult DS_OK = 0;
inline constexpr DSResult DSERR_UNSUPPORTED = 0x80004001;
inline constexpr DSResult DSERR_GENERIC = 0x80004005;
inline constexpr DSResult DSERR_NOAGGREGATION = 0x80040110;
inline constexpr DSResult DSERR_OUTOFMEMORY = 0x8007000E;
inline constexpr DSResult DSERR_INVALIDPARAM = 0x80070057;
inline constexpr DSResult DSERR_ALLOCATED = 0x8878000A;
inline constexpr DSResult DSERR_CONTROLUNAVAIL = 0x8878001E;
inline constexpr DSResult DSERR_INVALIDCALL = 0x88780032;
inline constexpr DSResult DSERR_PRIOLEVELNEEDED = 0x88780046;
inline constexpr DSResult DSERR_BADFORMAT = 0x88780064;
inline constexpr DSResult DSERR_NODRIVER = 0x88780078;
inline constexpr DSResult DSERR_ALREADYINITIALIZED = 0x88780082;
inline constexpr DSResult DSERR_BUFFERLOST = 0x88780096;
inline constexpr DSResult DSERR_OTHERAPPHASPRIO = 0x887800A0;
inline constexpr DSResult DSERR_UNINITIALIZED = 0x887800AA;

// Buffer capabilities.
inline constexpr std::uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr std::uint32_t DSBCAPS_STATIC = 0x2;
inline constexpr std::uint32_t DSBCAPS_CTRL3D = 0x10;
inline constexpr std::uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr std::uint32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr std::uint32_t DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr std::uint32_t DSBCAPS_CTRLPOSITIONNOTIFY = 0x100;
inline constexpr std::uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;
inline constexpr std::uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

inline constexpr std::uint32_t DSBPLAY_LOOPING = 0x1;
inline constexpr std::uint32_t DSBLOCK_FROMWRITECURSOR = 0x1;
inline constexpr std::uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

inline constexpr long DSBVOLUME_MIN = -10000;
inline constexpr long DSBVOLUME_MAX = 0;
inline constexpr long DSBPAN_LEFT = -10000;
inline constexpr long DSBPAN_RIGHT = 10000;

inline constexpr std::uint32_t DSBSIZE_MIN = 4;
inline constexpr std::uint32_t DSBSIZE_MAX = 0x0FFFFFFF;

// Notification offset signalled when playback stops.
inline constexpr std::uint32_t DSBPN_OFFSETSTOP = 0xFFFFFFFF;

// Cooperative levels.
inline constexpr std::uint32_t DSSCL_NORMAL = 1;
inline constexpr std::uint32_t DSSCL_PRIORITY = 2;
inline constexpr std::uint32_t DSSCL_EXCLUSIVE = 3;
inline constexpr std::uint32_t DSSCL_WRITEPRIMARY = 4;

// The 20-byte buffer description.
struct DSBufferDesc {
    std::uint32_t size = 20;
    std::uint32_t flags = 0;
    std::uint32_t bufferBytes = 0;
    std::uint32_t reserved = 0;
    const WaveFormatEx* format = nullptr;
};

// The window that owns the sound device (its native handle; only recorded).
using WindowHandle = std::uintptr_t;

} // namespace zorbel
