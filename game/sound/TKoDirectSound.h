#pragma once

#include "game/sound/DirectSoundTypes.h"
#include "game/sound/SoundMessage.h"
#include "game/sound/WaveFormat.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

namespace zorbel {

class TDirectSound;
class TDirectSoundBuffer;

// Plays WAV files without waiting, up to 16 at once. A sound's slot stays taken until the
// next StartSound after its end, which releases every finished sound.
class TKoDirectSound {
public:
    static constexpr int kSlotCount = 16;

    explicit TKoDirectSound(ShowMessageFunction showMessage);
    ~TKoDirectSound();
    TKoDirectSound(const TKoDirectSound&) = delete;
    TKoDirectSound& operator=(const TKoDirectSound&) = delete;

    // Opens the default device for `window`; raises EDirectXError when that fails.
    void init(WindowHandle window);

    // Plays a WAV file, or one held in memory. Returns false when the sound was dropped
    // (all slots busy) or skipped (the device refused its buffer). Raises EWaveFileError
    // when the file cannot be read. With `wait`, returns only once the sound has ended.
    bool startSound(const std::filesystem::path& fileName, bool wait);
    bool startSound(std::span<const std::uint8_t> stream, bool wait);

    // Slots are numbered 1 to 16.
    bool slotFree(int slot) const { return slots_[slot - 1].free; }
    bool slotFinished(int slot) const { return slots_[slot - 1].finished; }
    TDirectSoundBuffer* slotBuffer(int slot) const { return slots_[slot - 1].buffer; }
    TDirectSound& directSound() { return *directSound_; }

    // Handles the application's pending events while a StartSound waits; returns false once
    // the application is ending. By default it runs the calls posted to the user-interface
    // thread.
    void setMessagePump(std::function<bool()> pump) { messagePump_ = std::move(pump); }

private:
    struct Slot {
        TDirectSoundBuffer* buffer = nullptr;
        bool free = true;
        bool finished = false;
    };

    template <typename Load> bool start(Load load, bool wait);
    void releaseFinishedSounds();
    int takeFreeSlot();
    void releaseSlot(int slot);
    bool playInSlot(int slot, WaveData wave);
    void soundFinished(TDirectSoundBuffer& buffer);

    ShowMessageFunction showMessage_;
    std::function<bool()> messagePump_;
    std::unique_ptr<TDirectSound> directSound_;
    std::array<Slot, kSlotCount> slots_;
};

} // namespace zorbel
