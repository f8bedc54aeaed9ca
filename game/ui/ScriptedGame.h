#pragma once

#include "game/ui/CommandLine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace zorbel::ui::dialogs {
class NewGameDialog;
} // namespace zorbel::ui::dialogs

namespace zorbel::ui {

class Autoplay;
class MainWindow;

// Runs the game the command line asks for through the program's own dialogs: leads (fills in
// the new-game dialog, seats the joining copies as they ask, starts) or joins (fills in the join
// dialog and sends the request). It reports status lines on standard error, writes the result
// when the game is over and ends the program if asked. Without such options it does nothing.
class ScriptedGame : public QObject {
    Q_OBJECT

public:
    static constexpr int kLookInterval = 20; // ms

    ScriptedGame(MainWindow& window, CommandLine options);
    ~ScriptedGame() override;

    // Once the main window is shown.
    void start();

signals:
    // The program should end with this status.
    void finished(int status);

private:
    void lead();
    void fillNewGameDialog(dialogs::NewGameDialog& dialog);
    void seatWaitingCopies(dialogs::NewGameDialog& dialog);
    int nextRemoteSeat(const dialogs::NewGameDialog& dialog) const;
    void join();
    void look();
    void gameOver();
    void fail(const QString& reason);
    void end(int status);
    // "Spieler 2 (Anna)".
    QString seatName(int seat) const;
    void log(const QString& line) const;

    MainWindow& window_;
    CommandLine options_;
    Autoplay* autoplay_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;
    bool dialogFilled_ = false;
    bool gameSeen_ = false;
    bool joinSent_ = false;
    bool ended_ = false;
    bool looking_ = false;
};

} // namespace zorbel::ui
