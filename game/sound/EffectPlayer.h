#pragma once

#include "game/core/Message.h"
#include "game/sound/EffectChunk.h"
#include "game/sound/MixerDevice.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zorbel::core {
class GameRandom;
} // namespace zorbel::core

namespace zorbel::sound {

// The game's numbered sound effects, played from the files beside the program on the mixer's
// sixteen channels without waiting. Each play reads its file anew; an effect asked for while it
// still plays sounds a second time beside the first.
class EffectPlayer {
public:
    // Shows a message box; the user interface supplies it, tests record it.
    using ShowMessage = std::function<void(const std::string& text, const std::string& caption,
                                           core::MessageIcon icon)>;

    EffectPlayer(core::GameRandom& random, std::filesystem::path programFolder,
                 ShowMessage showMessage);
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    // Opens the default audio device; on failure shows one message box and leaves the game
    // silent for the rest of the run. Later calls do nothing.
    void start();

    // Plays effect `number` (1 to 10). Nothing while effects are switched off, before the start
    // or after a failed one; an effect is dropped while all sixteen channels play. A file that
    // cannot be read or played is reported in a message box and the game goes on.
    void play(int number);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool started() const { return device_ != nullptr; }
    bool failed() const { return failed_; }

private:
    void playFile(const std::filesystem::path& fileName);

    core::GameRandom& random_;
    std::filesystem::path programFolder_;
    ShowMessage showMessage_;
    std::unique_ptr<MixerDevice> device_;
    // What each channel plays or last played, kept until the channel is taken again. Declared
    // after the device, so that the chunks are freed while it is still open.
    std::array<std::optional<EffectChunk>, MixerDevice::kChannels> chunks_;
    bool enabled_ = true;
    bool failed_ = false;
};

} // namespace zorbel::sound
