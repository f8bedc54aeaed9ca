/*
 * Plays numbered effects through one sound component, which startSoundSystem creates and playSound
 * uses. Either a component exists or playSound returns at once; a failed start sets soundFailed_,
 * which blocks further attempts.
 */
#include "game/sound/SoundEffects.h"

#include "game/core/Random.h"
#include "game/sound/SoundTable.h"
#include "game/sound/TKoDirectSound.h"
#include "game/sound/WaveReader.h"

#include <exception>

namespace zorbel {

SoundEffects::SoundEffects(GameRandom& random, std::filesystem::path programFolder,
                           ShowMessageFunction showMessage)
    : random_(random)
    , programFolder_(std::move(programFolder))
    , showMessage_(std::move(showMessage)) {}

SoundEffects::~SoundEffects() = default;

void SoundEffects::startSoundSystem(WindowHandle window) {
    if (component_ || soundFailed_)
        return;
    try {
        auto component = std::make_unique<TKoDirectSound>(showMessage_);
        component->init(window);
        // Stored only after init has returned, so a component held here has finished its init. If
        // init throws, the local pointer frees it and component_ stays null.
        component_ = std::move(component);
    } catch (const std::exception&) {
        showMessage_("Das Sound-System meldete einen Fehler. Sie werden keine Klänge in Zorbel "
                     "hören können.\rIst DirectX richtig installiert?",
                     "Sound-Engine", MessageIcon::Error);
        soundFailed_ = true;
    }
}

void SoundEffects::playSound(int number) {
    if (!soundsAbspielen_ || soundFailed_ || !component_)
        return;
    const auto files = soundFiles(number);
    if (files.empty())
        return;
    // A number is drawn only when there are several files, so a single-file effect leaves the
    // generator's sequence untouched.
    const auto& file = files.size() == 1 ? files[0] : files[random_.below(int(files.size()))];
    try {
        component_->startSound(programFolder_ / file, false);
    } catch (const EWaveFileError& error) {
        showMessage_(error.what(), "Fehler", MessageIcon::Error);
    }
}

} // namespace zorbel
