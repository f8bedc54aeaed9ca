#pragma once

#include "game/core/ComputerParticipant.h"
#include "game/core/GameEvent.h"
#include "game/core/GameSession.h"
#include "game/core/GameState.h"
#include "game/core/Random.h"
#include "game/display/BackgroundCover.h"
#include "game/display/BoardPicture.h"
#include "game/sound/EffectPlayer.h"
#include "game/store/GameSettings.h"
#include "game/store/HighScoreList.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/SettingsSteps.h"
#include "game/store/SettingsStore.h"
#include "game/store/StoreMessage.h"
#include "game/ui/BoardAnimation.h"
#include "game/ui/FigureKeys.h"
#include "game/ui/MainNetObserver.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QLabel;

namespace widgets {
class ToolStripButton;
class TexturedPanel;
} // namespace widgets

namespace zorbel::display {
class BoardView;
} // namespace zorbel::display

namespace zorbel::net {
class NetGame;
} // namespace zorbel::net

namespace zorbel::ui::dialogs {
class AboutDialog;
class DiceWindow;
class PlacingDialog;
class JoinDialog;
class SettingsDialog;
class HighScoreDialog;
class NewGameDialog;
class StatisticsDialog;
} // namespace zorbel::ui::dialogs

namespace zorbel::ui {

class HelpWindow;
class SeatPanel;

// What the program decides itself and tests decide for it.
struct MainWindowOptions {
    // Seeds the game's random generator; the clock when not set.
    std::optional<std::uint64_t> seed;
    // Pauses and animations take their time; without, each is shown at its end at once, so
    // that a test plays a whole game in a fraction of its duration.
    bool paced = true;
    // Where textures, sounds and help pages lie; the program's folder when empty.
    QString programFolder;
};

// The program's only permanent window: the 3D view of the board between the tool strip and the
// status strip with the four seats. It is a view of the game session: it plays the session's
// events with its timers, animations and dialogs, and gives it the action ticks, the player's
// clicks and what the network brings.
class MainWindow : public QMainWindow, private core::EventPlayer {
    Q_OBJECT

public:
    static constexpr QSize kMinimumWindowSize{640, 480};
    static constexpr int kStripHeight = 41;
    static constexpr int kStatusStripHeight = 77;
    static constexpr int kTickInterval = 10;   // action and clock timers, ms
    static constexpr int kRebuildDelay = 3000; // ms after start-up
    static inline const QString kWelcomeText = QStringLiteral("Herzlich Willkommen zu >>Zorbel<<");

    explicit MainWindow(MainWindowOptions options = {});
    ~MainWindow() override;

    // Commands of the menu and the tool strip.
    void newGame();
    void showJoin();
    bool loadGame();
    bool saveGame();
    void abortOrQuit();
    void showHelp(const QString& topic);
    void showStatistics();
    void showHighScores();
    void showSettings();
    void showAbout();
    void toggleBackgroundCover();
    void chooseBackgroundColour();
    // The system asks the program to end (SIGTERM, Ctrl+C): at the next action tick it ends as
    // if the window were closed, with open dialogs turned down and a running game aborted.
    void requestEnd();

    // The action timer's step: one tick of the session, then what the network brought.
    void runActionTick();
    // The network messages that have arrived, handled while the session shows nothing.
    void handleNetworkMessages();
    // A mouse press on the 3D view at a window point of the view.
    void boardPress(QPoint viewPoint);
    // A click on the die or the roll key.
    void rollClick();
    // The computer plays this copy's human seats (command-line play), from the next game on.
    void letComputerPlayHumanSeats(bool computer) { computerPlaysHumans_ = computer; }

    // For the program's tests and screenshots.
    core::GameSession& session() { return session_; }
    core::GameState& state() { return session_.state(); }
    const core::RuleSettings& rules() const { return session_.rules(); }
    const store::GameSettings& settings() const { return settings_; }
    display::BoardView* scene() const { return scene_; }
    dialogs::DiceWindow* diceDialog() const { return dice_; }
    dialogs::NewGameDialog* newGameDialog() const { return newGame_; }
    dialogs::SettingsDialog* settingsDialog() const { return settingsDialog_; }
    dialogs::PlacingDialog* placingDialog() const { return placing_; }
    dialogs::StatisticsDialog* statisticsDialog() const { return statistics_; }
    dialogs::HighScoreDialog* highScoreDialog() const { return highScoreDialog_; }
    dialogs::AboutDialog* aboutDialog() const { return about_; }
    HelpWindow* helpWindow() const { return help_; }
    dialogs::JoinDialog* joinDialog() const { return join_; }
    net::NetGame& net() { return *net_; }
    QAction* joinAction() const { return joinAction_; }
    QAction* handOverAction() const { return handOverAction_; }
    // A network game is being played: no joining and no network layout meanwhile.
    bool networkGameRunning() const;
    const store::HighScoreList& highScores() const { return highScores_; }
    display::BackgroundCover& backgroundCover() { return cover_; }
    QString statusText() const;
    SeatPanel* seatPanel(int seat) const;
    widgets::ToolStripButton* toolButton(int index) const;
    QTimer& actionTimer() { return actionTimer_; }
    bool rebuildAllowed() const { return rebuildAllowed_; }
    int rebuildCount() const { return rebuildCount_; }
    const sound::EffectPlayer& sound() const { return sound_; }

signals:
    // The window closed: the program ends.
    void closed();
    // The status line shows a new text.
    void statusShown(const QString& text);
    // A joining copy lost its leader mid-game.
    void leaderLost();
    // A roll was made at this copy; it starts rolling on the die.
    void rolledHere(int seat, int value);
    // The die has come to rest on a roll, made here or at another copy.
    void dieShown(int seat, int value);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool play(const core::GameEvent& event) override;
    bool playEvent(const core::event::Prompt& prompt);
    bool playEvent(const core::event::Sound& sound);
    bool playEvent(const core::event::DiceOffered& offer);
    bool playEvent(const core::event::DiceFadeStopped&);
    bool playEvent(const core::event::DiceClosed&);
    bool playEvent(const core::event::Rolled& rolled);
    bool playEvent(const core::event::DieRolling& rolling);
    bool playEvent(const core::event::Pause& pause);
    bool playEvent(const core::event::FigureHop& hop);
    bool playEvent(const core::event::FigureAside& aside);
    bool playEvent(const core::event::FigureBack& back);
    bool playEvent(const core::event::FigureWanted& wanted);
    bool playEvent(const core::event::MoveBegan&);
    bool playEvent(const core::event::Refusal& refusal);
    bool playEvent(const core::event::SeatsChanged&);
    bool playEvent(const core::event::CurrentSeat& seat);
    bool playEvent(const core::event::Finished& finish);
    bool playEvent(const core::event::Placing& placing);
    bool playEvent(const core::event::GameStopped&);
    bool playEvent(const core::event::GameOver&);
    template <typename Other> bool playEvent(const Other&) { return true; }
    // What is being shown is over: the session goes on, from the event loop.
    void playedLater();
    void played();
    void nextDieFace();
    void refreshSeatPanels();
    void markCurrentSeat(int seat);
    void closeDiceDialog();
    // Who plays the seats of this copy: the person at it, or the computer for command-line play.
    void assignParticipants();
    void stopShowing();

    void endForGraphicsError(const QString& message);
    void buildMenu();
    void buildToolStrip(QWidget* parent);
    void buildStatusStrip(QWidget* parent);
    void createDialogs();
    void firstShow();
    void showWelcomeSeats();
    void applyRuleSettings();
    void applyViewSlider(int slider, int position);
    void abortGame();
    void endAsRequested();
    void placeAbortButton();
    void rebuildView();
    void showBoardPicture();
    void showFiguresAtRest();
    void updateNetworkCommands();
    void networkBoardRebuilt();
    void networkGameAborted();
    void watchNetworkSeats();
    void showSeatAway(int seat, int secondsLeft);
    void showSeatBack(int seat);
    void showSeatToComputer(int seat);
    void handAwaySeatsToComputer();
    void offerToSaveLostGame(const core::GameState& game);
    bool saveGame(const core::GameState& game);
    void showStatus(const QString& text);
    void startNewGame();
    display::GradientColours gradientColours() const;
    void showStoreMessage(const store::StoreMessage& message);
    void writeSettingsAtClose();
    QString gameFolder() const;

    MainWindowOptions options_;
    QString programFolder_;

    core::GameRandom random_;
    core::GameSession session_;
    core::GameState& state_;
    store::SettingsStore store_;
    store::GameSettings settings_;
    store::MainWindowSettings windowSettings_;
    store::PlayerPictureIndex cache_;
    store::HighScoreList highScores_;
    sound::EffectPlayer sound_;
    display::BackgroundCover cover_;
    MainNetObserver netObserver_;
    std::unique_ptr<net::NetGame> net_;

    widgets::TexturedPanel* toolStrip_ = nullptr;
    std::array<widgets::ToolStripButton*, 7> toolButtons_{};
    display::BoardView* scene_ = nullptr;
    widgets::TexturedPanel* statusStrip_ = nullptr;
    QLabel* statusLine_ = nullptr;
    std::array<SeatPanel*, 4> seats_{};

    dialogs::AboutDialog* about_ = nullptr;
    dialogs::NewGameDialog* newGame_ = nullptr;
    dialogs::PlacingDialog* placing_ = nullptr;
    dialogs::SettingsDialog* settingsDialog_ = nullptr;
    dialogs::StatisticsDialog* statistics_ = nullptr;
    dialogs::HighScoreDialog* highScoreDialog_ = nullptr;
    dialogs::DiceWindow* dice_ = nullptr;
    dialogs::JoinDialog* join_ = nullptr;
    HelpWindow* help_ = nullptr;
    QAction* joinAction_ = nullptr;
    QAction* handOverAction_ = nullptr;

    QTimer actionTimer_;
    QTimer clockTimer_;
    QTimer startTimer_;
    QTimer rebuildTimer_;
    bool rebuildAllowed_ = false;
    int rebuildCount_ = 0;
    bool shownOnce_ = false;
    bool endRequested_ = false;

    std::unique_ptr<BoardAnimation> animation_;
    std::unique_ptr<FigureKeys> figureKeys_;
    QTimer pauseTimer_;
    QTimer dieTimer_;
    std::array<int, core::event::kDieFaces> dieFaces_{};
    std::size_t nextDieFace_ = 0;
    int dieSeat_ = 0;
    // Counts what was stopped before its end, so that a report of it coming late is ignored.
    int showing_ = 0;
    core::ComputerParticipant autoplayer_;
    bool computerPlaysHumans_ = false;
};

} // namespace zorbel::ui
