#include "game/ui/GameSound.h"

#include "game/sound/SoundEffects.h"
#include "game/sound/UiThreadQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

namespace zorbel {

GameSound::GameSound(GameRandom& random, const QString& programFolder, MessageFunction showMessage)
    : effects_(std::make_unique<SoundEffects>(
          random, std::filesystem::path(programFolder.toStdString()),
          [show = std::move(showMessage)](const std::string& text, const std::string& caption,
                                          MessageIcon icon) {
              show(QString::fromStdString(text), QString::fromStdString(caption),
                   icon == MessageIcon::Error);
          })) {
    // The sound threads hand their reports to this thread through the event loop.
    UiThreadQueue::instance().setWakeUp([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { UiThreadQueue::instance().runPending(); },
            Qt::QueuedConnection);
    });
}

GameSound::~GameSound() {
    UiThreadQueue::instance().setWakeUp({});
}

void GameSound::start(QWidget* window) {
    effects_->startSoundSystem(static_cast<WindowHandle>(window->winId()));
}

void GameSound::play(int number) {
    effects_->playSound(number);
}

void GameSound::setEnabled(bool on) {
    effects_->setSoundsAbspielen(on);
}

bool GameSound::failed() const {
    return effects_->soundFailed();
}

bool GameSound::started() const {
    return effects_->component() != nullptr;
}

} // namespace zorbel
