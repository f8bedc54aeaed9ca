#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace zorbel::ui {

class MainWindow;

// Plays this copy's human seats without a mouse: the computer plays them, as it plays its own
// seats, and every dialog that waits for the player (placing dialog, message boxes) is answered
// with its default button after a short pause, so that a watcher can follow the game.
class Autoplay : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultPause = 300; // ms
    static constexpr int kLookInterval = 20;  // ms

    // Lives as long as the window.
    explicit Autoplay(MainWindow& window, int pauseMilliseconds = kDefaultPause);

private:
    void look();

    int pause_;
    QTimer timer_;
    QElapsedTimer waiting_;
    const QWidget* dialog_ = nullptr;
};

} // namespace zorbel::ui
