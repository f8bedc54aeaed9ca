/*
 * Turns an effect number into sound: pick one of its files, find an idle channel, load the file
 * into a chunk and start it there. Nothing plays until start has opened the device, and a failed
 * start is remembered in failed_ and not tried again. Problems reach the player through
 * showMessage_, not as return values.
 */
#include "game/sound/EffectPlayer.h"

#include "game/core/Random.h"
#include "game/sound/EffectFiles.h"
#include "game/sound/WaveReader.h"

#include <SDL_mixer.h>

namespace zorbel::sound {

namespace {

// Gives the lowest channel on which nothing plays, or nullopt when all are busy.
std::optional<int> freeChannel() {
    for (int channel = 0; channel < MixerDevice::kChannels; ++channel) {
        if (!Mix_Playing(channel))
            return channel;
    }
    return std::nullopt;
}

} // namespace

EffectPlayer::EffectPlayer(core::GameRandom& random, std::filesystem::path programFolder,
                           ShowMessage showMessage)
    : random_(random)
    , programFolder_(std::move(programFolder))
    , showMessage_(std::move(showMessage)) {}

EffectPlayer::~EffectPlayer() = default;

void EffectPlayer::start() {
    if (device_ || failed_)
        return;
    device_ = MixerDevice::open();
    if (!device_) {
        showMessage_("Das Sound-System meldete einen Fehler. Sie werden keine Klänge in Zorbel "
                     "hören können.\rIst DirectX richtig installiert?",
                     "Sound-Engine", core::MessageIcon::Error);
        failed_ = true;
    }
}

void EffectPlayer::play(int number) {
    if (!enabled_ || failed_ || !device_)
        return;
    const auto files = effectFiles(number);
    if (files.empty())
        return;
    // The dice draw from the same generator: draw only when there is a choice.
    const std::string_view file =
        files.size() == 1 ? files[0] : files[std::size_t(random_.below(int(files.size())))];
    playFile(programFolder_ / file);
}

void EffectPlayer::playFile(const std::filesystem::path& fileName) {
    const std::optional<int> channel = freeChannel();
    if (!channel)
        return; // dropped without reading the file
    try {
        WaveReader wave = WaveReader::openFile(fileName);
        std::optional<EffectChunk> chunk = EffectChunk::load(wave);
        // When loading fails, the channel's previous chunk stays where it is and nothing is
        // started.
        if (!chunk) {
            showMessage_("edirectsounderror", "", core::MessageIcon::None);
            return;
        }
        std::optional<EffectChunk>& playing = chunks_[std::size_t(*channel)];
        // The assignment frees the channel's old chunk, which is allowed only because the channel
        // is idle. The new chunk has to live in chunks_, since SDL_mixer keeps reading it after
        // this method returns.
        playing = std::move(chunk);
        // The 0 counts repeats, so the effect sounds once.
        Mix_PlayChannel(*channel, playing->get(), 0);
    } catch (const WaveFileError& error) {
        showMessage_(error.what(), "Fehler", core::MessageIcon::Error);
    }
}

} // namespace zorbel::sound
