#pragma once

#include "game/sound/DirectSoundTypes.h"
#include "game/sound/SoundMessage.h"

#include <filesystem>
#include <memory>

namespace zorbel {

class GameRandom;
class TKoDirectSound;

// The game's numbered sound effects: the files beside the program, played by the sound
// component once StartSoundSystem has started it.
class SoundEffects {
public:
    SoundEffects(GameRandom& random, std::filesystem::path programFolder,
                 ShowMessageFunction showMessage);
    ~SoundEffects();

    // Starts the sound component for `window`; on failure shows one message box and leaves
    // the game silent for the rest of the run. Later calls do nothing.
    void startSoundSystem(WindowHandle window);

    // Plays effect `number` (1 to 10) without waiting. Nothing while sounds are switched off,
    // before the start or after a failed one. A file that cannot be read is reported in a
    // message box and the game goes on.
    void playSound(int number);

    bool soundsAbspielen() const { return soundsAbspielen_; }
    void setSoundsAbspielen(bool on) { soundsAbspielen_ = on; }
    bool soundFailed() const { return soundFailed_; }
    // The sound component; null before the start and after a failed one.
    TKoDirectSound* component() const { return component_.get(); }

private:
    GameRandom& random_;
    std::filesystem::path programFolder_;
    ShowMessageFunction showMessage_;
    std::unique_ptr<TKoDirectSound> component_;
    bool soundsAbspielen_ = true;
    bool soundFailed_ = false;
};

} // namespace zorbel
