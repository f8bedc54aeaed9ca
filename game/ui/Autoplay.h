#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace zorbel::ui {

class MainWindow;

// Plays this copy's human seats without a mouse: the computer player's choice is clicked on the
// die and on the 3D view, the way a person clicks, and every dialog that waits for the player
// (placing dialog, message boxes) is answered. Each answer comes after a short pause, so that a
// watcher can follow the game.
class Autoplay : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultPause = 300; // ms
    static constexpr int kLookInterval = 20;  // ms

    // Lives as long as the window.
    explicit Autoplay(MainWindow& window, int pauseMilliseconds = kDefaultPause);

private:
    // What the player is waiting for; a new wait starts the pause again.
    enum class Wait { Nothing, Dialog, Roll, Click };

    void look();
    Wait currentWait(QWidget*& dialog) const;
    void answerDialog(QWidget* dialog);
    void rollDie();
    void clickFigure();
    bool ownSeatToPlay() const;

    MainWindow& window_;
    int pause_;
    QTimer timer_;
    QElapsedTimer waiting_;
    Wait wait_ = Wait::Nothing;
    const QWidget* dialog_ = nullptr;
    bool acting_ = false;
};

} // namespace zorbel::ui
