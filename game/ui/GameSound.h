#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zorbel {

class GameRandom;
class SoundEffects;

// The game's sound effects for the main window. Keeps the sound component's own headers out of
// the files that also see the game core's message types.
class GameSound {
public:
    using MessageFunction =
        std::function<void(const QString& text, const QString& caption, bool errorIcon)>;

    GameSound(GameRandom& random, const QString& programFolder, MessageFunction showMessage);
    ~GameSound();

    // Once, when the main window is first shown; a failure shows its box and leaves the game
    // silent.
    void start(QWidget* window);
    void play(int number);
    void setEnabled(bool on);
    bool failed() const;
    bool started() const;

private:
    std::unique_ptr<SoundEffects> effects_;
};

} // namespace zorbel
