#pragma once

#include "game/core/GameContext.h"
#include "game/core/GameHost.h"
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
#include "game/ui/GameClock.h"
#include "game/ui/GameSteps.h"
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
    // The real clock when not set.
    std::shared_ptr<GameClock> clock;
    // Where textures, sounds and help pages lie; the program's folder when empty.
    QString programFolder;
};

// The program's only permanent window: the 3D view of the board between the tool strip and the
// status strip with the four seats. It drives the game with its timers, turns clicks on the
// board into figure clicks and is the game core's host.
class MainWindow : public QMainWindow, public core::GameHost {
    Q_OBJECT

public:
    static constexpr QSize kMinimumWindowSize{640, 480};
    static constexpr int kStripHeight = 41;
    static constexpr int kStatusStripHeight = 77;
    static constexpr int kTickInterval = 10;        // action and clock timers, ms
    static constexpr int kRebuildDelay = 3000;      // ms after start-up
    static constexpr int kDieFaceMilliseconds = 40; // one face of the rolling die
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

    // The action timer's step: one turn-engine tick (nothing while a game step is under way).
    void runActionTick();
    // The network messages that have arrived, handled once no game step is under way.
    void handleNetworkMessages();
    // A mouse press on the 3D view at a window point of the view.
    void boardPress(QPoint viewPoint);
    // A click on the die or the roll key (at 0, 0).
    void rollClick(int x, int y);

    // GameHost.
    void showPrompt(const std::string& text) override;
    void playSound(int number) override;
    core::MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                    core::MessageIcon icon, core::MessageButtons buttons) override;
    void openDiceDialog() override;
    void closeDiceDialog() override;
    void stopDiceFade() override;
    void showDieFace(int face) override;
    void showPlacingDialog(const core::PlacingNotice& notice) override;
    void refreshSeatPanels() override;
    void markCurrentSeat(int seat) override;
    void showFigureHop(int player, int figure, int hop, int boardX, int boardY) override;
    void showSidestep(int player, int figure, int sideX, int sideY) override;
    void showStepBack(int player, int figure, int sideX, int sideY) override;
    void sceneTick() override;
    void sendToAllRemote(int code) override;
    void sendTextToAllRemote(int code, const std::string& text) override;
    void sendToLeader(int code) override;
    void sendTextToLeader(int code, const std::string& text) override;
    void enterHighScore(const std::string& name, int points) override;
    void recordStatistics(int seat) override;
    void wait(int milliseconds) override;
    std::int64_t tickCount() override;

    // For the program's tests and screenshots.
    core::GameState& state() { return state_; }
    const core::RuleSettings& rules() const { return rules_; }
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    void startNewGame();
    display::GradientColours gradientColours() const;
    void showStoreMessage(const store::StoreMessage& message);
    void writeSettingsAtClose();
    QString gameFolder() const;

    MainWindowOptions options_;
    std::shared_ptr<GameClock> clock_;
    QString programFolder_;

    core::GameState state_;
    core::GameRandom random_;
    core::RuleSettings rules_;
    store::SettingsStore store_;
    store::GameSettings settings_;
    store::MainWindowSettings windowSettings_;
    core::GameContext ctx_;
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

    QTimer actionTimer_;
    QTimer clockTimer_;
    QTimer startTimer_;
    QTimer rebuildTimer_;
    bool rebuildAllowed_ = false;
    int rebuildCount_ = 0;
    bool shownOnce_ = false;
    // One game handler at a time; network messages that come meanwhile wait for it.
    GameSteps steps_;
    bool endRequested_ = false;
};

} // namespace zorbel::ui
