/*
 * Passes the main window's sound calls on to an EffectPlayer and translates the player's messages
 * from std::string to QString.
 */
#include "game/ui/GameSound.h"

#include "game/sound/EffectPlayer.h"

namespace zorbel::ui {

GameSound::GameSound(core::GameRandom& random, const QString& programFolder,
                     MessageFunction showMessage)
    : player_(std::make_unique<sound::EffectPlayer>(
          random, std::filesystem::path(programFolder.toStdString()),
          [show = std::move(showMessage)](const std::string& text, const std::string& caption,
                                          core::MessageIcon icon) {
              // Only the Error icon becomes true; each other icon arrives as false.
              show(QString::fromStdString(text), QString::fromStdString(caption),
                   icon == core::MessageIcon::Error);
          })) {}

// Defined here because the header only declares EffectPlayer, and unique_ptr needs the complete
// type to delete it.
GameSound::~GameSound() = default;

void GameSound::start() {
    player_->start();
}

void GameSound::play(int number) {
    player_->play(number);
}

void GameSound::setEnabled(bool on) {
    player_->setEnabled(on);
}

bool GameSound::failed() const {
    return player_->failed();
}

bool GameSound::started() const {
    return player_->started();
}

} // namespace zorbel::ui
