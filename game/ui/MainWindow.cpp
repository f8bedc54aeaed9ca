/*
 * Builds the main window, brings it to life on its first show and takes it down again on closing.
 * The constructor makes the session, the 3D view, the animation, the timers and the dialogs, but
 * the action and clock timers start in firstShow, when settings, seats and figures are in place.
 * The session, the view and the animation work on one game state, which state_ refers to. User
 * settings go from the store through settings_ and windowSettings_ into rules, sound, view and
 * cover, and closeEvent writes them back. Network reports arrive through the callbacks set in
 * createDialogs.
 */
#include "game/ui/MainWindow.h"

#include "game/assets/artwork/Artwork.h"
#include "game/core/Figures.h"
#include "game/display/BoardView.h"
#include "game/net/NetGame.h"
#include "game/store/HighScores.h"
#include "game/ui/HelpWindow.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/AboutDialog.h"
#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/HighScoreDialog.h"
#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/NewGameDialog.h"
#include "game/ui/dialogs/PlacingDialog.h"
#include "game/ui/dialogs/SettingsDialog.h"
#include "game/ui/dialogs/StatisticsDialog.h"
#include "widgets/TexturedPanel.h"
#include "widgets/ToolStripButton.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace zorbel::ui {

namespace {

constexpr int kToolButtonGap = 4;
constexpr int kAbortButtonMargin = 5;
// The panels stand 144 pixels apart. The first value is also the margin of the status line on both
// sides.
constexpr int kSeatPanelX[] = {8, 152, 296, 440};
constexpr int kSeatPanelY = 28;

std::uint64_t seedFrom(const MainWindowOptions& options) {
    // The optional itself is tested, not its value, so a given seed of 0 is used like any other.
    if (options.seed)
        return *options.seed;
    return static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
}

// With an empty option the folder comes from applicationDirPath, which needs an existing
// QCoreApplication; the window must be built after it.
QString programFolderFrom(const MainWindowOptions& options) {
    return options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : options.programFolder;
}

} // namespace

// The initialisers run in the order in which the header declares the members, and later ones build
// on earlier ones: options_ feeds programFolder_ and random_, random_ feeds session_, and state_
// refers to the state of session_. Moving a declaration in the header could make one of them use a
// member that does not exist yet.
MainWindow::MainWindow(MainWindowOptions options)
    : options_(std::move(options))
    , programFolder_(programFolderFrom(options_))
    , random_(seedFrom(options_))
    , session_(random_)
    , state_(session_.state())
    , sound_(random_, std::filesystem::path(programFolder_.toStdString()),
             [this](const std::string& text, const std::string& caption, core::MessageIcon icon) {
                 dialogs::messageBox(this, QString::fromStdString(text),
                                     QString::fromStdString(caption), icon);
             })
    , cover_(this) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(assets::artwork::programIcon());
    setMinimumSize(kMinimumWindowSize);

    cache_.load(store::PlayerPictureIndex::standardPath());
    // The window size is needed here, before the window is shown. firstShow reads the settings a
    // second time and then applies the rules again.
    store::readSettingsAtCreation(store_, settings_, windowSettings_);
    applyRuleSettings();
    resize(windowSettings_.width, windowSettings_.height);
    dialogs::centreOnScreen(*this);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    buildToolStrip(client);
    scene_ = new display::BoardView(state_, client);
    scene_->setObjectName(QStringLiteral("boardView"));
    scene_->setTextureFolder(programFolder_);
    scene_->installEventFilter(this);
    // The board holds the keyboard focus, so the menu bar hands it back after a menu was used
    // from the keyboard: a menu bar left with the focus opens menus on plain letters.
    scene_->setFocusPolicy(Qt::StrongFocus);
    scene_->setFocus();
    // Connected before the first show, since firstShow sets up the scene and a failure there must
    // find its receiver.
    connect(scene_, &display::SceneView::graphicsFailed, this, &MainWindow::endForGraphicsError);
    // The view is a child widget and is deleted by the base class destructor, after the members of
    // this class. It therefore outlives the animation and the key handling, which are given a
    // reference to it.
    animation_ = std::make_unique<BoardAnimation>(*scene_, state_);
    animation_->setPaced(options_.paced);
    // A figure chosen by key reaches the session as a click of this copy's person at the board
    // coordinates of the field.
    figureKeys_ = std::make_unique<FigureKeys>(*scene_, state_, [this](int field) {
        session_.clickBoard(session_.person(), state_.board[field].x, state_.board[field].y);
    });
    buildStatusStrip(client);
    layout->addWidget(toolStrip_);
    layout->addWidget(scene_, 1);
    // statusStrip_ is the inner panel; its parent is the area with the fixed height, and that is
    // what the layout needs. The view has the only stretch factor and so takes the remaining
    // height.
    layout->addWidget(statusStrip_->parentWidget());
    setCentralWidget(client);

    // A key sequence includes its modifiers, so W with Shift is a sequence of its own and gets its
    // own shortcut.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_W), QKeySequence(Qt::SHIFT | Qt::Key_W)}) {
        auto* roll = new QShortcut(key, this);
        connect(roll, &QShortcut::activated, this, &MainWindow::rollClick);
    }
    session_.events().setPlayer(this);
    pauseTimer_.setSingleShot(true);
    connect(&pauseTimer_, &QTimer::timeout, this, &MainWindow::played);
    dieTimer_.setInterval(core::event::kDieFaceMilliseconds);
    connect(&dieTimer_, &QTimer::timeout, this, [this] {
        nextDieFace();
        // The index has passed the last face, so the roll has been shown. The timer is stopped
        // before played(), because the session goes on from there; stopping it afterwards could
        // end a roll that has just begun.
        if (nextDieFace_ == dieFaces_.size()) {
            dieTimer_.stop();
            played();
        }
    });

    actionTimer_.setInterval(kTickInterval);
    connect(&actionTimer_, &QTimer::timeout, this, &MainWindow::runActionTick);
    clockTimer_.setInterval(kTickInterval);
    connect(&clockTimer_, &QTimer::timeout, this, [this] { scene_->advanceArrowPhase(); });
    startTimer_.setSingleShot(true);
    startTimer_.setInterval(kRebuildDelay);
    // Until this fires, 3000 ms after the first show, resizeEvent moves the controls but does not
    // have the view rebuilt.
    connect(&startTimer_, &QTimer::timeout, this, [this] { rebuildAllowed_ = true; });
    // Resizing sends a burst of events; the view is rebuilt once for the final size.
    rebuildTimer_.setSingleShot(true);
    // With 0 the timer fires when the event loop has worked off the waiting events. Starting a
    // pending timer begins it anew, so ten resizes in one burst lead to one rebuild.
    rebuildTimer_.setInterval(0);
    connect(&rebuildTimer_, &QTimer::timeout, this, &MainWindow::rebuildView);

    // Comes last because the dialogs and the protocol object are given the session, the picture
    // cache and the state. It may also open a message box about the high scores.
    createDialogs();
}

MainWindow::~MainWindow() {
    // session_ is a member and still lives while this body runs. Without this it would keep a
    // pointer to a player that is being destroyed.
    session_.events().setPlayer(nullptr);
    // The help window was made without a parent, so no widget deletes it; it has to be done by
    // hand.
    delete help_;
    // The network dialogs use the protocol object, which goes before the window's children.
    netObserver_.setNetworkPanel(nullptr);
    netObserver_.setJoinDialog(nullptr);
    // Deleting a child takes it off its parent's list, so the base class does not delete these two
    // again. The observer's pointers to them are cleared beforehand.
    delete join_;
    delete newGame_;
}

// --- Building the window ----------------------------------------------------------------------

void MainWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("D&atei"));
    file->addAction(QStringLiteral("&Neues Spiel..."), this, &MainWindow::newGame);
    joinAction_ = file->addAction(QStringLiteral("&An einem Netzwerkspiel teilnehmen..."), this,
                                  &MainWindow::showJoin);
    handOverAction_ = file->addAction(QStringLiteral("Getrennte Spieler dem &Computer übergeben"),
                                      this, &MainWindow::handAwaySeatsToComputer);
    handOverAction_->setEnabled(false);
    // The network entries are brought up to date each time the menu is about to open, just before
    // the user sees them.
    connect(file, &QMenu::aboutToShow, this, &MainWindow::updateNetworkCommands);
    file->addSeparator();
    file->addAction(QStringLiteral("&Spiel laden..."), this, [this] { loadGame(); });
    file->addAction(QStringLiteral("S&piel speichern unter..."), this, [this] { saveGame(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Sp&iel abbrechen/Programm beenden"), this,
                    &MainWindow::abortOrQuit);

    QMenu* extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
    extras->addAction(QStringLiteral("&Hintergrund abdecken"), this,
                      &MainWindow::toggleBackgroundCover);
    extras->addAction(QStringLiteral("H&intergrundfarbe..."), this,
                      &MainWindow::chooseBackgroundColour);
    extras->addSeparator();
    extras->addAction(QStringLiteral("&Bestenliste"), this, &MainWindow::showHighScores);
    extras->addAction(QStringLiteral("&Spielerstatistik"), this, &MainWindow::showStatistics);
    extras->addSeparator();
    extras->addAction(QStringLiteral("Ei&nstellungen"), this, &MainWindow::showSettings);

    QMenu* help = menuBar()->addMenu(QStringLiteral("H&ilfe"));
    help->addAction(QStringLiteral("&Spielanleitung"), this,
                    [this] { showHelp(QStringLiteral("hauptue")); });
    help->addSeparator();
    help->addAction(QStringLiteral("Ü&ber..."), this, &MainWindow::showAbout);
}

void MainWindow::buildToolStrip(QWidget* parent) {
    using assets::artwork::ToolButton;
    struct ButtonInfo {
        ToolButton picture;
        const char* name;
        const char* hint;
        // Holds only commands that return void and take no argument. loadGame and saveGame return
        // bool and showHelp needs a topic, so their rows carry nullptr and are connected by index
        // after the loop.
        void (MainWindow::*command)();
    };
    // The order of the rows is also the index in toolButtons_, which has room for exactly these
    // seven. Indices 1, 2 and 5 are used below and 6 in placeAbortButton; a row moved or inserted
    // means changing those too.
    static const ButtonInfo kButtons[] = {
        {ToolButton::NewGame, "newGameButton", "Neues Spiel", &MainWindow::newGame},
        {ToolButton::LoadGame, "loadButton", "Spiel laden", nullptr},
        {ToolButton::SaveGame, "saveButton", "Spiel speichern", nullptr},
        {ToolButton::Statistics, "statisticsButton", "Statistiken", &MainWindow::showStatistics},
        {ToolButton::HighScores, "highScoresButton", "Bestenliste", &MainWindow::showHighScores},
        {ToolButton::Help, "helpButton", "Hilfe", nullptr},
        {ToolButton::AbortOrQuit, "abortButton", "Spiel abbrechen/Beenden",
         &MainWindow::abortOrQuit},
    };

    toolStrip_ = new widgets::TexturedPanel(parent);
    toolStrip_->setObjectName(QStringLiteral("toolStrip"));
    toolStrip_->setFixedHeight(kStripHeight);
    toolStrip_->setTexture(QPixmap::fromImage(assets::artwork::stripGradient()));
    int left = kAbortButtonMargin;
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const ButtonInfo& info = kButtons[i];
        auto* button = new widgets::ToolStripButton(toolStrip_);
        button->setObjectName(QLatin1String(info.name));
        button->setHoverPicture(QPixmap::fromImage(assets::artwork::toolButtonImage(
            info.picture, assets::artwork::ToolButtonLook::Hover)));
        button->setIdlePicture(QPixmap::fromImage(
            assets::artwork::toolButtonImage(info.picture, assets::artwork::ToolButtonLook::Idle)));
        button->setPanel(toolStrip_);
        button->setToolTip(QString::fromUtf8(info.hint));
        // The size must be settled before the next lines use it. A button 31 pixels high gets y =
        // (41 - 31) / 2 = 5, and the next button starts 4 pixels after this one's right edge.
        button->adjustSize();
        button->move(left, (kStripHeight - button->height()) / 2);
        left += button->width() + kToolButtonGap;
        toolButtons_[i] = button;
        if (info.command)
            connect(button, &widgets::ToolStripButton::clicked, this, info.command);
    }
    connect(toolButtons_[1], &widgets::ToolStripButton::clicked, this, [this] { loadGame(); });
    connect(toolButtons_[2], &widgets::ToolStripButton::clicked, this, [this] { saveGame(); });
    connect(toolButtons_[5], &widgets::ToolStripButton::clicked, this,
            [this] { showHelp(QStringLiteral("hauptue")); });
}

void MainWindow::buildStatusStrip(QWidget* parent) {
    auto* statusArea = new QWidget(parent);
    statusArea->setObjectName(QStringLiteral("statusArea"));
    statusArea->setFixedHeight(kStatusStripHeight);
    auto* layout = new QVBoxLayout(statusArea);
    layout->setContentsMargins(0, 0, 0, 0);
    statusStrip_ = new widgets::TexturedPanel(statusArea);
    statusStrip_->setObjectName(QStringLiteral("statusStrip"));
    statusStrip_->setTexture(
        QPixmap::fromImage(assets::artwork::texture(assets::artwork::Texture::Parchment)));
    statusStrip_->setBorder(true);
    statusStrip_->setBorderColour(QColor(0x6B, 0x4A, 0x2B));
    layout->addWidget(statusStrip_);

    statusLine_ = new QLabel(kWelcomeText, statusStrip_);
    statusLine_->setObjectName(QStringLiteral("statusLine"));
    QFont font = statusLine_->font();
    font.setBold(true);
    font.setPixelSize(16);
    statusLine_->setFont(font);
    statusLine_->setAttribute(Qt::WA_TranslucentBackground);
    // The line reaches from y = 4 to 26, as placeAbortButton makes it 22 high, and so ends above
    // the seat panels at y = 28.
    statusLine_->move(kSeatPanelX[0], 4);

    // Seats count from 1 and the arrays from 0: seat 3 takes kSeatPanelX[2], which is 296.
    for (int seat = 1; seat <= 4; ++seat) {
        auto* panel = new SeatPanel(seat, statusStrip_);
        panel->setObjectName(QStringLiteral("seatPanel%1").arg(seat));
        panel->move(kSeatPanelX[seat - 1], kSeatPanelY);
        seats_[seat - 1] = panel;
    }
}

// The other windows of the program; the protocol object is made before the dialogs that use it.
void MainWindow::createDialogs() {
    const auto help = [this](const QString& topic) {
        showHelp(topic);
    };
    about_ = new dialogs::AboutDialog(this);
    about_->setHelpFunction(help);
    // The protocol object gets the observer before its callbacks are set; a report arriving in
    // between would be dropped by the observer's own tests.
    net_ = std::make_unique<net::NetGame>(session_, netObserver_);
    netObserver_.onBoardRebuilt = [this] {
        networkBoardRebuilt();
    };
    netObserver_.onGameAborted = [this] {
        networkGameAborted();
    };
    netObserver_.onMessagesWaiting = [this] {
        handleNetworkMessages();
    };
    netObserver_.onSeatsChanged = [this] {
        refreshSeatPanels();
    };
    netObserver_.onGameStarting = [this] {
        assignParticipants();
    };
    netObserver_.onNotice = [this](const std::string& text, const std::string& caption,
                                   core::MessageIcon icon) {
        dialogs::openMessageBox(this, QString::fromStdString(text), QString::fromStdString(caption),
                                icon, [] {});
    };
    watchNetworkSeats();
    newGame_ = new dialogs::NewGameDialog(cache_, this);
    newGame_->setHelpFunction(help);
    // The check reads the state at the time of asking, so the dialog sees a game that was started
    // or ended after the dialog was made.
    newGame_->setGameRunningCheck([this] { return state_.running; });
    netObserver_.setNetworkPanel(new dialogs::NetworkPanel(*newGame_, *net_));
    placing_ = new dialogs::PlacingDialog(this);
    placing_->setHelpFunction(help);
    connect(placing_, &dialogs::PlacingDialog::playSound, this,
            [this](int number) { sound_.play(number); });
    // QDialog sends finished on accepting as well as on rejecting, so the session goes on
    // whichever way the placing dialog ends.
    connect(placing_, &QDialog::finished, this, [this] { playedLater(); });
    settingsDialog_ = new dialogs::SettingsDialog(this);
    settingsDialog_->setHelpFunction(help);
    connect(settingsDialog_, &dialogs::SettingsDialog::viewSliderChanged, this,
            [this](store::ViewSlider slider, int position, double) {
                applyViewSlider(static_cast<int>(slider), position);
            });
    statistics_ = new dialogs::StatisticsDialog(this);
    statistics_->setHelpFunction(help);
    // The list is restored before the dialog that shows it is made. A message comes back only when
    // there is something to tell the user.
    if (const auto message = store::restoreHighScores(highScores_))
        showStoreMessage(*message);
    highScoreDialog_ = new dialogs::HighScoreDialog(highScores_, this);
    highScoreDialog_->setHelpFunction(help);
    dice_ = new dialogs::DiceWindow(this);
    connect(dice_, &dialogs::DiceWindow::dieClicked, this, &MainWindow::rollClick);
    // F1 in the main window or the dice dialog: the main page. The dialogs open their own.
    for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(dice_)})
        connect(new QShortcut(QKeySequence::HelpContents, window), &QShortcut::activated, this,
                [this] { showHelp(QStringLiteral("hauptue")); });
    join_ = new dialogs::JoinDialog(cache_, *net_, this);
    join_->setHelpFunction(help);
    netObserver_.setJoinDialog(join_);
    help_ = new HelpWindow(QDir(programFolder_).filePath(QStringLiteral("help")));
}

// --- Start-up ---------------------------------------------------------------------------------

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends further show events when a hidden window is shown again; the scene and the timers
    // must be set up once. The flag is set before firstShow, so a show event arriving during it
    // does not start it again.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    firstShow();
}

void MainWindow::firstShow() {
    showWelcomeSeats();
    sound_.start();
    scene_->setUpScene(gradientColours());

    store::readSettingsAtFirstShow(store_, settings_, windowSettings_);
    // The dialog gets the stored positions first. The loop then reads each one back, and
    // applyViewSlider puts it into the view and into windowSettings_, so that the three start from
    // the same number.
    settingsDialog_->setViewSliderPositions(windowSettings_.sliders);
    for (store::ViewSlider slider :
         {store::ViewSlider::CameraHeight, store::ViewSlider::LightHeight,
          store::ViewSlider::LightIntensity, store::ViewSlider::Distance,
          store::ViewSlider::LightAmount})
        applyViewSlider(static_cast<int>(slider), settingsDialog_->viewSliderPosition(slider));
    cover_.setColour(settings_.coverColour);
    // The call toggles, so it would hide a cover that is already shown; hence the second test. The
    // colour is set before the cover appears.
    if (windowSettings_.backgroundCover && !cover_.shown())
        cover_.toggleBackgroundCover();
    applyRuleSettings();
    dialogs::centreOnScreen(*dice_);

    // The state is set first, because the view was built on it and places its figures next.
    core::placeFiguresAtHome(state_);
    scene_->placeAllFigures();
    setWindowTitle(QStringLiteral("Zorbel "));
    placeAbortButton();

    actionTimer_.start();
    clockTimer_.start();
    startTimer_.start();
}

// Until the first game the seats show who could play: people here, on other computers and the
// computer itself.
void MainWindow::showWelcomeSeats() {
    static constexpr const char* kNames[] = {"Gelb", "Grün", "Rot", "Blau"};
    state_.playerCount = core::kMaxPlayers;
    for (int seat = 1; seat <= core::kMaxPlayers; ++seat) {
        core::PlayerSlot& slot = state_.players[seat];
        slot = core::PlayerSlot{};
        slot.name = kNames[seat - 1];
        // Together the two flags show each kind once: seat 1 is a computer here, seat 2 a person
        // elsewhere, seat 3 a computer elsewhere and seat 4 a person here.
        slot.isComputer = seat == 1 || seat == 3;
        slot.isRemote = seat == 2 || seat == 3;
    }
    refreshSeatPanels();
}

void MainWindow::applyRuleSettings() {
    core::RuleSettings rules;
    rules.pusten = settings_.pusten;
    rules.threeRolls = settings_.threeRolls;
    rules.strict = settings_.strictRules;
    rules.animations = settings_.animations;
    rules.blinkMode = settings_.blinkMode;
    rules.blinkInterval = settings_.blinkInterval;
    session_.setRules(rules);
    // On the constructor's call the animation does not exist yet. It gets its rules when firstShow
    // calls this method again.
    if (animation_)
        animation_->setRules(rules);
    sound_.setEnabled(settings_.soundOn);
}

void MainWindow::applyViewSlider(int slider, int position) {
    using store::ViewSlider;
    const auto which = static_cast<ViewSlider>(slider);
    // The slider position is converted to the value the view works with. The cases pass it on as
    // float, double or whole number; for the distance the cast cuts off the fraction, so 12.7
    // becomes 12.
    const double value = store::viewEngineValue(which, position);
    switch (which) {
    case ViewSlider::CameraHeight:
        scene_->setEyeY(static_cast<float>(value));
        break;
    case ViewSlider::Distance:
        scene_->setDistance(static_cast<std::int32_t>(value));
        break;
    case ViewSlider::VerticalPos:
        // This slider moves the eye along X; the eye's Y belongs to the camera height.
        scene_->setEyeX(static_cast<float>(value));
        break;
    case ViewSlider::LightAmount:
        scene_->setLightAmount(static_cast<float>(value));
        break;
    case ViewSlider::LightHeight:
        scene_->setLightY(static_cast<float>(value));
        break;
    case ViewSlider::LightIntensity:
        scene_->setLightIntensity(value);
        break;
    case ViewSlider::Diffuse:
        scene_->setDiffuse(value);
        break;
    case ViewSlider::Ambient:
        scene_->setAmbient(value);
        break;
    case ViewSlider::Specular:
        scene_->setSpecular(value);
        break;
    case ViewSlider::Emissive:
        scene_->setEmissive(value);
        break;
    case ViewSlider::Power:
        scene_->setPower(value);
        break;
    }
    // The position is remembered, not the converted value, since the stored settings hold slider
    // positions.
    windowSettings_.sliders.setPosition(which, position);
}

display::GradientColours MainWindow::gradientColours() const {
    return {settings_.boardGradientFrom, settings_.boardGradientTo};
}

// --- Size, input and closing ------------------------------------------------------------------

void MainWindow::placeAbortButton() {
    widgets::ToolStripButton* abort = toolButtons_[6];
    // Keeps the button at the right edge with its y unchanged: in a strip 800 wide, a button of 40
    // goes to x = 800 - 40 - 5 = 755. The status line then gets 800 - 2 * 8 = 784.
    abort->move(toolStrip_->width() - abort->width() - kAbortButtonMargin, abort->y());
    statusLine_->resize(statusStrip_->width() - 2 * kSeatPanelX[0], 22);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The constructor calls resize before the strips exist. Qt holds back the resize event of a
    // hidden widget until it is about to be shown, so the pointers used here are set by then.
    placeAbortButton();
    if (rebuildAllowed_)
        rebuildTimer_.start();
}

void MainWindow::rebuildView() {
    ++rebuildCount_;
    // Camera and lights keep their values across the new device.
    scene_->rebuildAfterResize(gradientColours());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The press of any mouse button counts, and its position is relative to the view. Returning
    // true keeps the press from the view's own handling.
    if (watched == scene_ && event->type() == QEvent::MouseButtonPress) {
        boardPress(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    // Taken here, before the widget's own handling passes Tab on along the focus chain.
    if (watched == scene_ && event->type() == QEvent::KeyPress &&
        figureKeys_->keyPressed(*static_cast<QKeyEvent*>(event)))
        return true;
    // Keys that FigureKeys does not take, and every other event, go on their usual way.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A running game must be aborted first.
    if (state_.running) {
        // The window stays open and nothing below happens: no saving, no stopped timers, no
        // closed() signal.
        event->ignore();
        return;
    }
    store::saveHighScores(highScores_);
    // Records whether the cover is shown, so it must run before the cover is hidden below.
    writeSettingsAtClose();
    actionTimer_.stop();
    clockTimer_.stop();
    closeDiceDialog();
    // The help window and the cover are windows of their own and would stay on the screen after
    // this one has closed.
    help_->close();
    if (cover_.shown())
        cover_.coverWindow()->hide();
    event->accept();
    emit closed();
}

void MainWindow::writeSettingsAtClose() {
    windowSettings_.backgroundCover = cover_.shown();
    // A maximised or full-screen window stores the size it would return to: one of 900 x 700
    // maximised to 1920 x 1080 is saved as 900 x 700. Both geometries leave out the frame, as does
    // the resize in the constructor.
    const QRect geometry = isMaximized() || isFullScreen() ? normalGeometry() : this->geometry();
    windowSettings_.width = geometry.width();
    windowSettings_.height = geometry.height();
    windowSettings_.sliders = settingsDialog_->viewSliderPositions();
    settings_.coverColour = cover_.colour();
    store::writeSettingsAtClose(store_, settings_, windowSettings_);
}

// --- Small helpers ----------------------------------------------------------------------------

QString MainWindow::statusText() const {
    return statusLine_->text();
}

SeatPanel* MainWindow::seatPanel(int seat) const {
    // Valid seats are 1 to 4. Seat 0 turns into a huge unsigned index, and at() throws
    // std::out_of_range for it.
    return seats_.at(seat - 1);
}

widgets::ToolStripButton* MainWindow::toolButton(int index) const {
    return toolButtons_.at(index);
}

void MainWindow::showStoreMessage(const store::StoreMessage& message) {
    dialogs::messageBox(this, message.text, message.caption,
                        message.icon == store::StoreMessage::Icon::Error
                            ? core::MessageIcon::Error
                            : core::MessageIcon::Information);
}

// Without a 3D view there is no game to play: the user reads why, and the program ends. The view
// reports while the window is being shown, so the box waits until that is done.
void MainWindow::endForGraphicsError(const QString& message) {
    // The queued call returns at once and runs from the event loop, with its own copy of the
    // message. As this is its context object, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            dialogs::messageBox(this, message, QStringLiteral("Fehler"), core::MessageIcon::Error);
            // Leaves the event loop with an error code. It sends no close event, so the saving in
            // closeEvent is not set off by it.
            QCoreApplication::exit(EXIT_FAILURE);
        },
        Qt::QueuedConnection);
}

} // namespace zorbel::ui
