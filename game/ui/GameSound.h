#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace zorbel::core {
class GameRandom;
} // namespace zorbel::core

namespace zorbel::sound {
class EffectPlayer;
} // namespace zorbel::sound

namespace zorbel::ui {

// The game's sound effects for the main window, which speaks QString.
class GameSound {
public:
    using MessageFunction =
        std::function<void(const QString& text, const QString& caption, bool errorIcon)>;

    GameSound(core::GameRandom& random, const QString& programFolder, MessageFunction showMessage);
    ~GameSound();

    // Once, when the main window is first shown; a failure shows its box and leaves the game
    // silent.
    void start();
    void play(int number);
    void setEnabled(bool on);
    bool failed() const;
    bool started() const;

private:
    std::unique_ptr<sound::EffectPlayer> player_;
};

} // namespace zorbel::ui
