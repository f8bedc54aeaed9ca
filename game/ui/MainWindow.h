#pragma once

#include "game/core/GameContext.h"
#include "game/core/GameHost.h"
#include "game/core/GameState.h"
#include "game/core/Random.h"
#include "game/display/BackgroundCover.h"
#include "game/display/BoardPicture.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/GameSettings.h"
#include "game/store/HighScoreList.h"
#include "game/store/SettingsSteps.h"
#include "game/store/SettingsStore.h"
#include "game/store/StoreMessage.h"
#include "game/ui/GameClock.h"
#include "game/ui/GameSound.h"
#include "game/ui/GameSteps.h"
#include "game/ui/MainNetObserver.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class HelpWindow;
class QAction;
class QLabel;
class SeatPanel;
class AboutDialog;
class ToolStripButton;
class DiceWindow;
class PlacingDialog;
class TexturedPanel;
class JoinDialog;
class SettingsDialog;
class HighScoreDialog;
class NewGameDialog;
class StatisticsDialog;

namespace zorbel {
class NetGame;
class BoardView;
} // namespace zorbel

// What the program decides itself and tests decide for it.
struct MainWindowOptions {
    // Seeds the game's random generator; the clock when not set.
    std::optional<std::uint64_t> seed;
    // The real clock when not set.
    std::shared_ptr<zorbel::GameClock> clock;
    // Where textures, sounds and help pages lie; the program's folder when empty.
    QString programFolder;
};

// The program's only permanent window: the 3D view of the board between the tool strip and the
// status strip with the four seats. It drives the game with its timers, turns clicks on the
// board into figure clicks and is the game core's host.
class MainWindow : public QMainWindow, public zorbel::GameHost {
    Q_OBJECT

public:
    static constexpr QSize minimumWindowSize{640, 480};
    static constexpr int stripHeight = 41;
    static constexpr int statusStripHeight = 77;
    static constexpr int tickInterval = 10;        // action and clock timers, ms
    static constexpr int rebuildDelay = 3000;      // ms after start-up
    static constexpr int dieFaceMilliseconds = 40; // one face of the rolling die
    static inline const QString welcomeText = QStringLiteral("Herzlich Willkommen zu >>Zorbel<<");

    explicit MainWindow(MainWindowOptions options = {});
    ~MainWindow() override;

    // Commands of the menu and the tool strip.
    void NewGame();
    void ShowJoin();
    bool loadGame();
    bool saveGame();
    void AbortOrQuit();
    void ShowHelp(const QString& topic);
    void ShowStatistics();
    void ShowHighScores();
    void ShowSettings();
    void ShowAbout();
    void ToggleBackgroundCover();
    void ChooseBackgroundColour();
    // The system asks the program to end (SIGTERM, Ctrl+C): at the next action tick it ends as
    // if the window were closed, with open dialogs turned down and a running game aborted.
    void RequestEnd();

    // The action timer's step: one turn-engine tick (nothing while a game step is under way).
    void RunActionTick();
    // The network messages that have arrived, handled once no game step is under way.
    void HandleNetworkMessages();
    // A mouse press on the 3D view at a window point of the view.
    void BoardPress(QPoint viewPoint);
    // A click on the die or the roll key (at 0, 0).
    void RollClick(int x, int y);

    // GameHost.
    void ShowPrompt(const std::string& text) override;
    void PlaySound(int number) override;
    zorbel::MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                                      zorbel::MessageIcon icon,
                                      zorbel::MessageButtons buttons) override;
    void OpenDiceDialog() override;
    void CloseDiceDialog() override;
    void StopDiceFade() override;
    void ShowDieFace(int face) override;
    void ShowPlacingDialog(const zorbel::PlacingNotice& notice) override;
    void RefreshSeatPanels() override;
    void MarkCurrentSeat(int seat) override;
    void ShowFigureHop(int player, int figure, int hop, int boardX, int boardY) override;
    void ShowSidestep(int player, int figure, int sideX, int sideY) override;
    void ShowStepBack(int player, int figure, int sideX, int sideY) override;
    void SceneTick() override;
    void SendToAllRemote(int code) override;
    void SendTextToAllRemote(int code, const std::string& text) override;
    void SendToLeader(int code) override;
    void SendTextToLeader(int code, const std::string& text) override;
    void EnterHighScore(const std::string& name, int points) override;
    void RecordStatistics(int seat) override;
    void Wait(int milliseconds) override;
    std::int64_t TickCount() override;

    // For the program's tests and screenshots.
    zorbel::GameState& state() { return state_; }
    const zorbel::RuleSettings& rules() const { return rules_; }
    const store::GameSettings& settings() const { return settings_; }
    zorbel::BoardView* scene() const { return scene_; }
    DiceWindow* diceDialog() const { return dice_; }
    NewGameDialog* newGameDialog() const { return newGame_; }
    SettingsDialog* settingsDialog() const { return settingsDialog_; }
    PlacingDialog* placingDialog() const { return placing_; }
    StatisticsDialog* statisticsDialog() const { return statistics_; }
    HighScoreDialog* highScoreDialog() const { return highScoreDialog_; }
    AboutDialog* aboutDialog() const { return about_; }
    HelpWindow* helpWindow() const { return help_; }
    JoinDialog* joinDialog() const { return join_; }
    zorbel::NetGame& net() { return *net_; }
    QAction* joinAction() const { return joinAction_; }
    // A network game is being played: no joining and no network layout meanwhile.
    bool networkGameRunning() const;
    const store::HighScoreList& highScores() const { return highScores_; }
    zorbel::BackgroundCover& backgroundCover() { return cover_; }
    QString statusText() const;
    SeatPanel* seatPanel(int seat) const;
    ToolStripButton* toolButton(int index) const;
    QTimer& actionTimer() { return actionTimer_; }
    bool rebuildAllowed() const { return rebuildAllowed_; }
    int rebuildCount() const { return rebuildCount_; }
    const zorbel::GameSound& sound() const { return sound_; }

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
    zorbel::GradientColours gradientColours() const;
    void showStoreMessage(const store::StoreMessage& message);
    void writeSettingsAtClose();
    QString gameFolder() const;

    MainWindowOptions options_;
    std::shared_ptr<zorbel::GameClock> clock_;
    QString programFolder_;

    zorbel::GameState state_;
    zorbel::GameRandom random_;
    zorbel::RuleSettings rules_;
    store::SettingsStore store_;
    store::GameSettings settings_;
    store::MainWindowSettings windowSettings_;
    zorbel::GameContext ctx_;
    PlayerPictureIndex cache_;
    store::HighScoreList highScores_;
    zorbel::GameSound sound_;
    zorbel::BackgroundCover cover_;
    MainNetObserver netObserver_;
    std::unique_ptr<zorbel::NetGame> net_;

    TexturedPanel* toolStrip_ = nullptr;
    std::array<ToolStripButton*, 7> toolButtons_{};
    zorbel::BoardView* scene_ = nullptr;
    TexturedPanel* statusStrip_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<SeatPanel*, 4> seats_{};

    AboutDialog* about_ = nullptr;
    NewGameDialog* newGame_ = nullptr;
    PlacingDialog* placing_ = nullptr;
    SettingsDialog* settingsDialog_ = nullptr;
    StatisticsDialog* statistics_ = nullptr;
    HighScoreDialog* highScoreDialog_ = nullptr;
    DiceWindow* dice_ = nullptr;
    JoinDialog* join_ = nullptr;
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
    zorbel::GameSteps steps_;
    bool endRequested_ = false;
};
