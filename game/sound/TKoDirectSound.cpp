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

constexpr std::uint32_t SlotBufferFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                                          DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPOSITIONNOTIFY |
                                          DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;

bool RunPostedCalls() {
    UiThreadQueue::Instance().WaitAndRunPending(std::chrono::milliseconds(10));
    return true;
}

} // namespace

TKoDirectSound::TKoDirectSound(ShowMessageFunction showMessage)
    : showMessage_(std::move(showMessage))
    , messagePump_(RunPostedCalls) {}

TKoDirectSound::~TKoDirectSound() = default;

void TKoDirectSound::Init(WindowHandle window) {
    auto directSound = std::make_unique<TDirectSound>(std::nullopt, 0);
    directSound->SetCooperativeLevel(window, DSSCL_PRIORITY);
    directSound_ = std::move(directSound);
    slots_.fill(Slot{});
}

bool TKoDirectSound::StartSound(const std::filesystem::path& fileName, bool wait) {
    return Start([&fileName] { return ReadWaveFile(fileName); }, wait);
}

bool TKoDirectSound::StartSound(std::span<const std::uint8_t> stream, bool wait) {
    return Start([stream] { return ReadWaveMemory(stream); }, wait);
}

template <typename Load> bool TKoDirectSound::Start(Load load, bool wait) {
    if (!directSound_)
        return false;
    // Stop reports still waiting for the user-interface thread are taken now, so that a
    // finished sound is released even when nothing else drains them.
    UiThreadQueue::Instance().RunPending();
    ReleaseFinishedSounds();
    const int slot = TakeFreeSlot();
    if (slot == 0)
        return false;

    WaveData wave;
    try {
        wave = load();
    } catch (...) {
        ReleaseSlot(slot); // an unreadable file must not use up a slot for good
        throw;
    }
    if (!PlayInSlot(slot, std::move(wave)))
        return false;

    const Slot& playing = slots_[slot - 1];
    const TDirectSoundBuffer* buffer = playing.buffer;
    while (wait && playing.buffer == buffer && !playing.finished && messagePump_()) {
    }
    return true;
}

void TKoDirectSound::ReleaseFinishedSounds() {
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (slots_[slot - 1].finished) {
            slots_[slot - 1].buffer->Stop();
            ReleaseSlot(slot);
        }
    }
}

int TKoDirectSound::TakeFreeSlot() {
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (slots_[slot - 1].free) {
            slots_[slot - 1].free = false;
            return slot;
        }
    }
    return 0;
}

void TKoDirectSound::ReleaseSlot(int slot) {
    Slot& released = slots_[slot - 1];
    if (released.buffer)
        directSound_->DestroySoundBuffer(*released.buffer);
    released = Slot{};
}

bool TKoDirectSound::PlayInSlot(int slot, WaveData wave) {
    Slot& playing = slots_[slot - 1];
    try {
        DSBufferDesc description;
        description.flags = SlotBufferFlags;
        description.bufferBytes = std::uint32_t(wave.samples.size());
        description.format = &wave.format;
        playing.buffer = &directSound_->CreateSoundBuffer(description);
        TDirectSoundBuffer& buffer = *playing.buffer;

        const LockedRegion region = buffer.Lock(0, description.bufferBytes, 0);
        std::memcpy(region.audio1, wave.samples.data(), region.bytes1);
        buffer.Unlock(region);
        std::vector<std::uint8_t>().swap(wave.samples);
        buffer.SetVolume(DSBVOLUME_MAX);
        buffer.SetPan(0);

        buffer.SetCurrentPosition(0);
        buffer.SetNotifyHandler([this](TDirectSoundBuffer& ended, int) { SoundFinished(ended); });
        const std::uint32_t stopPosition = DSBPN_OFFSETSTOP;
        buffer.SetNotifications({&stopPosition, 1});
        buffer.Play(0);
        return true;
    } catch (const EDirectSoundError&) {
        showMessage_("edirectsounderror", "", MessageIcon::None);
        ReleaseSlot(slot);
        return false;
    }
}

void TKoDirectSound::SoundFinished(TDirectSoundBuffer& buffer) {
    for (Slot& slot : slots_) {
        if (slot.buffer == &buffer)
            slot.finished = true;
    }
}

} // namespace zorbel
