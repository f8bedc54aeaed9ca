/*
 * Plays each sound in one of a fixed set of slots, all driven from the user-interface thread. A
 * start runs the queued calls, releases the slots marked finished, claims a free one, loads the
 * wave and plays it in a buffer of its own. When playback stops, the buffer's handler only marks
 * the slot as finished; the buffer itself is destroyed by a later start. A waiting start keeps
 * pumping messages, because that mark can only arrive through them.
 */
#include "game/sound/TKoDirectSound.h"

#include "game/sound/DirectSoundErrors.h"
#include "game/sound/TDirectSound.h"
#include "game/sound/TDirectSoundBuffer.h"
#include "game/sound/UiThreadQueue.h"
#include "game/sound/WaveReader.h"

#include <chrono>
#include <cstring>

namespace zorbel {

namespace {

constexpr std::uint32_t kSlotBufferFlags = kDsbcapsStatic | kDsbcapsCtrlfrequency | kDsbcapsCtrlpan |
                                          kDsbcapsCtrlvolume | kDsbcapsCtrlpositionnotify |
                                          kDsbcapsGlobalfocus | kDsbcapsGetcurrentpositioN2;

// Sleeps at most 10 ms for a posted call, so a waiting start does not spin. The result is always
// true, so with this pump only the sound's end or the slot's reuse ends the wait.
bool runPostedCalls() {
    UiThreadQueue::instance().waitAndRunPending(std::chrono::milliseconds(10));
    return true;
}

} // namespace

TKoDirectSound::TKoDirectSound(ShowMessageFunction showMessage)
    : showMessage_(std::move(showMessage))
    , messagePump_(runPostedCalls) {}

TKoDirectSound::~TKoDirectSound() = default;

// The new device is set up before it replaces the old one, so an exception leaves the current
// device and slots as they were. The slots are reset because their raw pointers belong to the
// previous device.
void TKoDirectSound::init(WindowHandle window) {
    auto directSound = std::make_unique<TDirectSound>(std::nullopt, 0);
    directSound->setCooperativeLevel(window, kDssclPriority);
    directSound_ = std::move(directSound);
    slots_.fill(Slot{});
}

bool TKoDirectSound::startSound(const std::filesystem::path& fileName, bool wait) {
    return start([&fileName] { return readWaveFile(fileName); }, wait);
}

bool TKoDirectSound::startSound(std::span<const std::uint8_t> stream, bool wait) {
    return start([stream] { return readWaveMemory(stream); }, wait);
}

template <typename Load> bool TKoDirectSound::start(Load load, bool wait) {
    if (!directSound_)
        return false;
    // Stop reports still waiting for the user-interface thread are taken now, so that a
    // finished sound is released even when nothing else drains them.
    UiThreadQueue::instance().runPending();
    releaseFinishedSounds();
    const int slot = takeFreeSlot();
    if (slot == 0)
        return false;

    // Loading comes after the slot is claimed, so a sound dropped for want of a slot never reads
    // its file.
    WaveData wave;
    try {
        wave = load();
    } catch (...) {
        releaseSlot(slot); // an unreadable file must not use up a slot for good
        throw;
    }
    if (!playInSlot(slot, std::move(wave)))
        return false;

    // The pump may run another start that releases this slot, which also clears `finished`.
    // Comparing the buffer pointer ends the wait in that case too.
    const Slot& playing = slots_[slot - 1];
    const TDirectSoundBuffer* buffer = playing.buffer;
    while (wait && playing.buffer == buffer && !playing.finished && messagePump_()) {
    }
    return true;
}

void TKoDirectSound::releaseFinishedSounds() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (slots_[slot - 1].finished) {
            slots_[slot - 1].buffer->stop();
            releaseSlot(slot);
        }
    }
}

int TKoDirectSound::takeFreeSlot() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (slots_[slot - 1].free) {
            slots_[slot - 1].free = false;
            return slot;
        }
    }
    return 0;
}

// The buffer is null when loading or creating it failed. It must be destroyed before the reset,
// which forgets the pointer.
void TKoDirectSound::releaseSlot(int slot) {
    Slot& released = slots_[slot - 1];
    if (released.buffer)
        directSound_->destroySoundBuffer(*released.buffer);
    released = Slot{};
}

bool TKoDirectSound::playInSlot(int slot, WaveData wave) {
    Slot& playing = slots_[slot - 1];
    try {
        DSBufferDesc description;
        description.flags = kSlotBufferFlags;
        description.bufferBytes = std::uint32_t(wave.samples.size());
        description.format = &wave.format;
        playing.buffer = &directSound_->createSoundBuffer(description);
        TDirectSoundBuffer& buffer = *playing.buffer;

        // A lock from offset 0 over the whole buffer cannot wrap, so the first part takes all the
        // samples.
        const LockedRegion region = buffer.lock(0, description.bufferBytes, 0);
        std::memcpy(region.audio1, wave.samples.data(), region.bytes1);
        buffer.unlock(region);
        // Swapping with an empty vector frees the memory at once; clear() would keep the capacity.
        std::vector<std::uint8_t>().swap(wave.samples);
        buffer.setVolume(kDsbvolumeMax);
        buffer.setPan(0);

        buffer.setCurrentPosition(0);
        // Handler and stop position are set before play, so the end of even a very short sound is
        // reported.
        buffer.setNotifyHandler([this](TDirectSoundBuffer& ended, int) { soundFinished(ended); });
        const std::uint32_t stopPosition = kDsbpnOffsetstop;
        buffer.setNotifications({&stopPosition, 1});
        buffer.play(0);
        return true;
    } catch (const EDirectSoundError&) {
        showMessage_("edirectsounderror", "", MessageIcon::None);
        releaseSlot(slot);
        return false;
    }
}

// The buffer is still running its handler here, so the slot is only marked and not released.
void TKoDirectSound::soundFinished(TDirectSoundBuffer& buffer) {
    for (Slot& slot : slots_) {
        if (slot.buffer == &buffer)
            slot.finished = true;
    }
}

} // namespace zorbel
