/*
 * Brings up the audio system, the mixer and the primary buffer in that order, then creates and
 * owns the secondary buffers. The order matters in both directions: the device needs the
 * subsystem, and a secondary buffer calls the mixer when it is destroyed. If a later step of
 * construction throws, the members already built are undone.
 */
#include "game/sound/TDirectSound.h"

#include "game/sound/DirectSoundErrors.h"
#include "game/sound/TDirectSoundBuffer.h"

#include <SDL.h>
#include <algorithm>

namespace zorbel {

namespace {

std::vector<TDirectSound*>& allInstances() {
    static std::vector<TDirectSound*> instances;
    return instances;
}

} // namespace

TDirectSound::AudioSystem::AudioSystem() {
    // The audio subsystem brings SDL's event queue, which would take SIGINT and SIGTERM for a
    // quit event nobody reads; the program handles them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // After a throw here the destructor does not run, so the quit call stays paired with a
    // successful init.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw EDelphiDirectSoundError(
            "Couldn't link to DSOUND.DLL. Check your DirectSound installation.");
}

TDirectSound::AudioSystem::~AudioSystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TDirectSound::TDirectSound(const std::optional<std::string>& device, std::uint32_t primaryFlags)
    : mixer_(device) {
    DSBufferDesc description;
    description.flags = primaryFlags | kDsbcapsPrimarybuffer | kDsbcapsCtrL3D;
    // The buffer's constructor is private and this class is its friend, so std::make_unique could
    // not call it.
    primary_.reset(new TDirectSoundBuffer(*this, description));
    allInstances().push_back(this);
}

TDirectSound::~TDirectSound() {
    std::erase(allInstances(), this);
    // Each secondary buffer takes its voice out of mixer_ as it goes, so this has to happen while
    // the mixer lives.
    buffers_.clear();
}

void TDirectSound::setCooperativeLevel(WindowHandle window, std::uint32_t level) {
    if (level < kDssclNormal || level > kDssclWriteprimary)
        checkDirectSound(kDserrInvalidparam);
    window_ = window;
    cooperativeLevel_ = level;
}

TDirectSoundBuffer& TDirectSound::createSoundBuffer(const DSBufferDesc& description) {
    if (description.flags & kDsbcapsPrimarybuffer)
        checkDirectSound(kDserrInvalidcall);
    // The vector holds pointers, so the returned reference survives later growth and ends only
    // with destroySoundBuffer or this object.
    buffers_.emplace_back(new TDirectSoundBuffer(*this, description));
    return *buffers_.back();
}

void TDirectSound::destroySoundBuffer(TDirectSoundBuffer& buffer) {
    std::erase_if(buffers_, [&buffer](const auto& owned) { return owned.get() == &buffer; });
}

const std::vector<TDirectSound*>& TDirectSound::instances() {
    return allInstances();
}

} // namespace zorbel
