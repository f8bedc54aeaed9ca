#pragma once

#include "core/GameContext.h"
#include "core/GameHost.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "display/BackgroundCover.h"
#include "display/BoardPicture.h"
#include "display/pictures/tBildCache.h"
#include "store/GameSettings.h"
#include "store/HighScoreList.h"
#include "store/SettingsSteps.h"
#include "store/SettingsStore.h"
#include "store/StoreMessage.h"
#include "ui/main/GameClock.h"
#include "ui/main/GameSound.h"
#include "ui/main/MainNetObserver.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class HelpWindow;
class QAction;
class QLabel;
class SeatPanel;
class TAboutBox;
class TFloat;
class TFormWuerfeln;
class TSiegForm;
class TTexturpanel;
class TformAnNetzAnmelden;
class TformEinstellungen;
class TformHighSc;
class TformNeuspiel;
class TformSpieStat;

namespace zorbel {
class NetGame;
class tKo3Dwimbo;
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
class TformMain : public QMainWindow, public zorbel::GameHost {
    Q_OBJECT

public:
    static constexpr QSize minimumWindowSize{640, 480};
    static constexpr int stripHeight = 41;
    static constexpr int statusStripHeight = 77;
    static constexpr int tickInterval = 10;        // action and clock timers, ms
    static constexpr int rebuildDelay = 3000;      // ms after start-up
    static constexpr int dieFaceMilliseconds = 40; // one face of the rolling die
    static inline const QString welcomeText = QStringLiteral("Herzlich Willkommen zu >>Zorbel<<");

    explicit TformMain(MainWindowOptions options = {});
    ~TformMain() override;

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
    const store::GameSettings& settings() const { return settings_; }
    zorbel::tKo3Dwimbo* scene() const { return scene_; }
    TFormWuerfeln* diceDialog() const { return dice_; }
    TformNeuspiel* newGameDialog() const { return newGame_; }
    TformEinstellungen* settingsDialog() const { return settingsDialog_; }
    TSiegForm* placingDialog() const { return placing_; }
    TformSpieStat* statisticsDialog() const { return statistics_; }
    TformHighSc* highScoreDialog() const { return highScoreDialog_; }
    TAboutBox* aboutDialog() const { return about_; }
    HelpWindow* helpWindow() const { return help_; }
    TformAnNetzAnmelden* joinDialog() const { return join_; }
    zorbel::NetGame& net() { return *net_; }
    QAction* joinAction() const { return joinAction_; }
    // A network game is being played: no joining and no network layout meanwhile.
    bool networkGameRunning() const;
    const store::HighScoreList& highScores() const { return highScores_; }
    zorbel::BackgroundCover& backgroundCover() { return cover_; }
    QString statusText() const;
    SeatPanel* seatPanel(int seat) const;
    TFloat* toolButton(int index) const;
    QTimer& actionTimer() { return actionTimer_; }
    bool rebuildAllowed() const { return rebuildAllowed_; }
    int rebuildCount() const { return rebuildCount_; }
    const zorbel::GameSound& sound() const { return sound_; }

signals:
    // The window closed: the program ends.
    void closed();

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
    tBildCache cache_;
    store::HighScoreList highScores_;
    zorbel::GameSound sound_;
    zorbel::BackgroundCover cover_;
    MainNetObserver netObserver_;
    std::unique_ptr<zorbel::NetGame> net_;

    TTexturpanel* toolStrip_ = nullptr;
    std::array<TFloat*, 7> toolButtons_{};
    zorbel::tKo3Dwimbo* scene_ = nullptr;
    TTexturpanel* statusStrip_ = nullptr;
    QLabel* label1_ = nullptr;
    std::array<SeatPanel*, 4> seats_{};

    TAboutBox* about_ = nullptr;
    TformNeuspiel* newGame_ = nullptr;
    TSiegForm* placing_ = nullptr;
    TformEinstellungen* settingsDialog_ = nullptr;
    TformSpieStat* statistics_ = nullptr;
    TformHighSc* highScoreDialog_ = nullptr;
    TFormWuerfeln* dice_ = nullptr;
    TformAnNetzAnmelden* join_ = nullptr;
    HelpWindow* help_ = nullptr;
    QAction* joinAction_ = nullptr;

    QTimer actionTimer_;
    QTimer clockTimer_;
    QTimer startTimer_;
    QTimer rebuildTimer_;
    bool rebuildAllowed_ = false;
    int rebuildCount_ = 0;
    bool shownOnce_ = false;
    // A game step (tick, click, roll) is under way; nested timer ticks wait for it.
    bool stepping_ = false;
    bool endRequested_ = false;
};
