/*
 * Builds the main window, brings it to life at its first show and stores its settings when it
 * closes. The constructor reads the first part of the settings, builds the menu, the strips and
 * the 3D view, and creates the dialogs together with the network object. The timers stand still
 * until showEvent() runs firstShow(), which sets up the scene, hands it the slider positions and
 * starts them. From then on presses on the view go through eventFilter() to the game, and resizes
 * rebuild the view once a start-up delay is over. Rules, sound and scene are fed from settings_
 * and windowSettings_.
 */
#include "ui/main/TformMain.h"

#include "assets/artwork/Artwork.h"
#include "core/Figures.h"
#include "display/tKo3Dwimbo.h"
#include "net/NetGame.h"
#include "store/HighScores.h"
#include "ui/dialogs/DialogKit.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/dialogs/NetworkPanel.h"
#include "ui/dialogs/TAboutBox.h"
#include "ui/dialogs/TSiegForm.h"
#include "ui/dialogs/TformAnNetzAnmelden.h"
#include "ui/dialogs/TformEinstellungen.h"
#include "ui/dialogs/TformHighSc.h"
#include "ui/dialogs/TformNeuspiel.h"
#include "ui/dialogs/TformSpieStat.h"
#include "ui/main/HelpWindow.h"
#include "ui/main/SeatPanel.h"
#include "ui/main/TFormWuerfeln.h"
#include "ui/widgets/TFloat.h"
#include "ui/widgets/TTexturpanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kToolButtonGap = 4;
// Used at both ends of the tool strip: left of the first button and right of the abort button.
constexpr int kAbortButtonMargin = 5;
// The seats stand 144 pixels apart. The first value also serves as the margin of the status text
// on both sides.
constexpr int kSeatPanelX[] = {8, 152, 296, 440};
constexpr int kSeatPanelY = 28;

// A given seed makes the random sequence repeatable. The test is whether the optional is set, not
// its value, so a seed of 0 counts as given.
std::uint64_t seedFrom(const MainWindowOptions& options) {
    if (options.seed)
        return *options.seed;
    return static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
}

QString programFolderFrom(const MainWindowOptions& options) {
    return options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                           : options.programFolder;
}

} // namespace

// Members are initialised in the order of the header: options_ comes first, and the later
// initialisers read it because the parameter has been moved from by then. random_ and
// programFolder_ must stay declared before sound_, which is built from them.
TformMain::TformMain(MainWindowOptions options)
    : options_(std::move(options))
    , clock_(options_.clock ? options_.clock : std::make_shared<zorbel::RealClock>())
    , programFolder_(programFolderFrom(options_))
    , random_(seedFrom(options_))
    , ctx_{state_, *this, random_, rules_}
    , sound_(random_, programFolder_,
             [this](const QString& text, const QString& caption, bool errorIcon) {
                 dialogs::messageBox(this, text, caption,
                                     errorIcon ? zorbel::MessageIcon::Error
                                               : zorbel::MessageIcon::None);
             })
    , cover_(this) {
    setObjectName(QStringLiteral("formMain"));
    setWindowIcon(zorbel::artwork::programIcon());
    // Set before resize() below, which keeps to the minimum: a stored size of 500 x 400 opens as
    // 640 x 480.
    setMinimumSize(minimumWindowSize);

    cache_.Load(tBildCache::standardPath());
    // Must come first: the rules and the window size are taken from these values, and centring
    // needs the final size.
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
    scene_ = new zorbel::tKo3Dwimbo(state_, client);
    scene_->setObjectName(QStringLiteral("view3D"));
    scene_->SetTextureFolder(programFolder_);
    // Sends the view's events through eventFilter(), which picks out the mouse presses.
    scene_->installEventFilter(this);
    buildStatusStrip(client);
    layout->addWidget(toolStrip_);
    // The strips have fixed heights of 41 and 77 pixels, so the view gets all the height that is
    // left.
    layout->addWidget(scene_, 1);
    // The parent is added, not the strip: Panel9 has the fixed height and holds the strip in a
    // layout of its own.
    layout->addWidget(statusStrip_->parentWidget());
    setCentralWidget(client);

    // W with Shift held is a key sequence of its own, so it needs a second shortcut.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_W), QKeySequence(Qt::SHIFT | Qt::Key_W)}) {
        auto* roll = new QShortcut(key, this);
        connect(roll, &QShortcut::activated, this, [this] { RollClick(0, 0); });
    }

    // The timers are only set up here; firstShow() starts them when the scene is ready.
    actionTimer_.setInterval(tickInterval);
    connect(&actionTimer_, &QTimer::timeout, this, &TformMain::RunActionTick);
    clockTimer_.setInterval(tickInterval);
    // Runs apart from the game's tick and does not look at stepping_, so the arrow can go on
    // moving while a game step waits.
    connect(&clockTimer_, &QTimer::timeout, this, [this] { scene_->AdvanceArrowPhase(); });
    startTimer_.setSingleShot(true);
    startTimer_.setInterval(rebuildDelay);
    // Only opens the gate for resizeEvent(). Resizes in the first 3000 ms move the abort button
    // but do not rebuild the view.
    connect(&startTimer_, &QTimer::timeout, this, [this] { rebuildAllowed_ = true; });
    // Resizing sends a burst of events; the view is rebuilt once for the final size.
    rebuildTimer_.setSingleShot(true);
    // With an interval of 0 the timer fires once the waiting events are handled, and start() on a
    // running timer begins anew.
    rebuildTimer_.setInterval(0);
    connect(&rebuildTimer_, &QTimer::timeout, this, &TformMain::rebuildView);

    createDialogs();
}

TformMain::~TformMain() {
    // The help window has no parent, so nothing else deletes it.
    delete help_;
    // The network dialogs use the protocol object, which goes before the window's children.
    netObserver_.setNetworkPanel(nullptr);
    netObserver_.setJoinDialog(nullptr);
    // Both dialogs were given net_, directly or through the network panel. As children they would
    // outlive it, because members are destroyed before the QWidget base deletes its children.
    // Deleting a child here also takes it off the window's list, so it is not deleted twice.
    delete join_;
    delete newGame_;
}

// --- Building the window ----------------------------------------------------------------------

void TformMain::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("D&atei"));
    file->addAction(QStringLiteral("&Neues Spiel..."), this, &TformMain::NewGame);
    joinAction_ = file->addAction(QStringLiteral("&An einem Netzwerkspiel teilnehmen..."), this,
                                  &TformMain::ShowJoin);
    // The join command is brought up to date each time the menu opens, so changes of the game
    // state need not be reported to it.
    connect(file, &QMenu::aboutToShow, this, &TformMain::updateNetworkCommands);
    file->addSeparator();
    file->addAction(QStringLiteral("&Spiel laden..."), this, [this] { loadGame(); });
    file->addAction(QStringLiteral("S&piel speichern unter..."), this, [this] { saveGame(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Sp&iel abbrechen/Programm beenden"), this,
                    &TformMain::AbortOrQuit);

    QMenu* extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
    extras->addAction(QStringLiteral("&Hintergrund abdecken"), this,
                      &TformMain::ToggleBackgroundCover);
    extras->addAction(QStringLiteral("H&intergrundfarbe..."), this,
                      &TformMain::ChooseBackgroundColour);
    extras->addSeparator();
    extras->addAction(QStringLiteral("&Bestenliste"), this, &TformMain::ShowHighScores);
    extras->addAction(QStringLiteral("&Spielerstatistik"), this, &TformMain::ShowStatistics);
    extras->addSeparator();
    extras->addAction(QStringLiteral("Ei&nstellungen"), this, &TformMain::ShowSettings);

    QMenu* help = menuBar()->addMenu(QStringLiteral("H&ilfe"));
    help->addAction(QStringLiteral("&Spielanleitung"), this,
                    [this] { ShowHelp(QStringLiteral("hauptue")); });
    help->addSeparator();
    help->addAction(QStringLiteral("Ü&ber..."), this, &TformMain::ShowAbout);
}

void TformMain::buildToolStrip(QWidget* parent) {
    using zorbel::artwork::ToolButton;
    struct ButtonInfo {
        ToolButton picture;
        const char* name;
        const char* hint;
        void (TformMain::*command)();
    };
    // The order matters: buttons 1, 2 and 5 have no command here and are connected by index below,
    // and placeAbortButton() expects the abort button at index 6. The table must also not outgrow
    // the seven places of toolButtons_.
    static const ButtonInfo buttons[] = {
        {ToolButton::NewGame, "Float3", "Neues Spiel", &TformMain::NewGame},
        {ToolButton::LoadGame, "Float6", "Spiel laden", nullptr},
        {ToolButton::SaveGame, "Float7", "Spiel speichern", nullptr},
        {ToolButton::Statistics, "Float4", "Statistiken", &TformMain::ShowStatistics},
        {ToolButton::HighScores, "Float5", "Bestenliste", &TformMain::ShowHighScores},
        {ToolButton::Help, "Float2", "Hilfe", nullptr},
        {ToolButton::AbortOrQuit, "Float1", "Spiel abbrechen/Beenden", &TformMain::AbortOrQuit},
    };

    toolStrip_ = new TTexturpanel(parent);
    toolStrip_->setObjectName(QStringLiteral("Texturpanel1"));
    toolStrip_->setFixedHeight(stripHeight);
    toolStrip_->setTexturbild(QPixmap::fromImage(zorbel::artwork::stripGradient()));
    // Each button starts 4 pixels after the one before: with buttons 32 wide that gives 5, 41, 77
    // and so on. The last one gets its real place at the right edge from placeAbortButton().
    int left = kAbortButtonMargin;
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const ButtonInfo& info = buttons[i];
        auto* button = new TFloat(toolStrip_);
        button->setObjectName(QLatin1String(info.name));
        button->setBitmap(QPixmap::fromImage(zorbel::artwork::toolButtonImage(
            info.picture, zorbel::artwork::ToolButtonLook::Hover)));
        button->setBitmapInactive(QPixmap::fromImage(
            zorbel::artwork::toolButtonImage(info.picture, zorbel::artwork::ToolButtonLook::Idle)));
        button->setTexturpanel(toolStrip_);
        button->setToolTip(QString::fromUtf8(info.hint));
        // Width and height are read in the next lines, so the button must take its size from the
        // pictures first.
        button->adjustSize();
        button->move(left, (stripHeight - button->height()) / 2);
        left += button->width() + kToolButtonGap;
        toolButtons_[i] = button;
        if (info.command)
            connect(button, &TFloat::clicked, this, info.command);
    }
    connect(toolButtons_[1], &TFloat::clicked, this, [this] { loadGame(); });
    connect(toolButtons_[2], &TFloat::clicked, this, [this] { saveGame(); });
    connect(toolButtons_[5], &TFloat::clicked, this,
            [this] { ShowHelp(QStringLiteral("hauptue")); });
}

void TformMain::buildStatusStrip(QWidget* parent) {
    auto* panel9 = new QWidget(parent);
    panel9->setObjectName(QStringLiteral("Panel9"));
    panel9->setFixedHeight(statusStripHeight);
    auto* layout = new QVBoxLayout(panel9);
    layout->setContentsMargins(0, 0, 0, 0);
    statusStrip_ = new TTexturpanel(panel9);
    statusStrip_->setObjectName(QStringLiteral("Texturpanel2"));
    statusStrip_->setTexturbild(
        QPixmap::fromImage(zorbel::artwork::texture(zorbel::artwork::Texture::Parchment)));
    statusStrip_->setRand(true);
    statusStrip_->setRandFarbe(QColor(0x6B, 0x4A, 0x2B));
    layout->addWidget(statusStrip_);

    label1_ = new QLabel(welcomeText, statusStrip_);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont font = label1_->font();
    font.setBold(true);
    font.setPixelSize(16);
    label1_->setFont(font);
    label1_->setAttribute(Qt::WA_TranslucentBackground);
    // The text starts at y 4 and placeAbortButton() makes it 22 high, so it ends at 26, just above
    // the seat panels at 28.
    label1_->move(kSeatPanelX[0], 4);

    // Seats count from 1, the arrays from 0: seat 3 is "Panel4" at x 296 and lies in seats_[2].
    for (int seat = 1; seat <= 4; ++seat) {
        auto* panel = new SeatPanel(seat, statusStrip_);
        static constexpr const char* kNames[] = {"Panel5", "Panel2", "Panel4", "Panel7"};
        panel->setObjectName(QLatin1String(kNames[seat - 1]));
        panel->move(kSeatPanelX[seat - 1], kSeatPanelY);
        seats_[seat - 1] = panel;
    }
}

// The other windows of the program, in the order they have always been made.
void TformMain::createDialogs() {
    const auto help = [this](const QString& topic) {
        ShowHelp(topic);
    };
    about_ = new TAboutBox(this);
    about_->setHelpFunction(help);
    // Must exist before the network panel and the join dialog, which take a reference to it.
    net_ = std::make_unique<zorbel::NetGame>(ctx_, netObserver_);
    netObserver_.boardRebuilt = [this] {
        networkBoardRebuilt();
    };
    netObserver_.gameAborted = [this] {
        networkGameAborted();
    };
    netObserver_.messagesWaiting = [this] {
        HandleNetworkMessages();
    };
    // What arrived while a step ran is handled as soon as it has returned.
    steps_.setCatchUp([this] { net_->HandleWaitingMessages(); });
    newGame_ = new TformNeuspiel(cache_, this);
    newGame_->setHelpFunction(help);
    netObserver_.setNetworkPanel(new NetworkPanel(*newGame_, *net_));
    placing_ = new TSiegForm(this);
    placing_->setHelpFunction(help);
    connect(placing_, &TSiegForm::playSound, this, [this](int number) { PlaySound(number); });
    settingsDialog_ = new TformEinstellungen(this);
    settingsDialog_->setHelpFunction(help);
    connect(settingsDialog_, &TformEinstellungen::viewSliderChanged, this,
            [this](store::ViewSlider slider, int position, double) {
                // Moving a slider acts on the scene at once. The engine value in the signal is
                // left unused, as applyViewSlider() works it out from the position.
                applyViewSlider(static_cast<int>(slider), position);
            });
    statistics_ = new TformSpieStat(this);
    statistics_->setHelpFunction(help);
    // Done before the high score dialog is made from the list. A message appears while the window
    // is still being built.
    if (const auto message = store::RestoreHighScores(highScores_))
        showStoreMessage(*message);
    highScoreDialog_ = new TformHighSc(highScores_, this);
    highScoreDialog_->setHelpFunction(help);
    dice_ = new TFormWuerfeln(this);
    connect(dice_, &TFormWuerfeln::dieClicked, this, &TformMain::RollClick);
    // F1 in the main window or the dice dialog: the main page. The dialogs open their own.
    for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(dice_)})
        connect(new QShortcut(QKeySequence::HelpContents, window), &QShortcut::activated, this,
                [this] { ShowHelp(QStringLiteral("hauptue")); });
    join_ = new TformAnNetzAnmelden(cache_, *net_, this);
    join_->setHelpFunction(help);
    netObserver_.setJoinDialog(join_);
    // Made without a parent, so it is a window of its own and the destructor has to delete it.
    help_ = new HelpWindow(QDir(programFolder_).filePath(QStringLiteral("help")));
}

// --- Start-up ---------------------------------------------------------------------------------

void TformMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again, for example when the window returns from being minimised; the
    // start-up work must run once.
    if (shownOnce_)
        return;
    // Set before the call, so a show event that arrives while firstShow() runs does not start it
    // again.
    shownOnce_ = true;
    firstShow();
}

void TformMain::firstShow() {
    showWelcomeSeats();
    sound_.start();
    // The scene must be set up before the sliders, the figures and the timers below reach it.
    scene_->SetUpScene(gradientColours());

    // Second part of the settings. It can change what the constructor read, which is why
    // applyRuleSettings() runs again below.
    store::readSettingsAtFirstShow(store_, settings_, windowSettings_);
    settingsDialog_->setViewSliderPositions(windowSettings_.sliders);
    // Applied by hand, so the scene has these five values whatever positions the dialog started
    // with.
    for (store::ViewSlider slider :
         {store::ViewSlider::CameraHeight, store::ViewSlider::LightHeight,
          store::ViewSlider::LightIntensity, store::ViewSlider::Distance,
          store::ViewSlider::LightAmount})
        applyViewSlider(static_cast<int>(slider), settingsDialog_->viewSliderPosition(slider));
    cover_.setColour(settings_.higrufarbe);
    // The call switches the cover over, so it is made only while the cover is hidden. The colour
    // is set beforehand.
    if (windowSettings_.backgroundCover && !cover_.shown())
        cover_.ToggleBackgroundCover();
    applyRuleSettings();
    dialogs::centreOnScreen(*dice_);

    // The state comes first, as the scene places the figures by it.
    zorbel::PlaceFiguresAtHome(state_);
    scene_->PlaceAllFigures();
    setWindowTitle(QStringLiteral("Zorbel "));
    placeAbortButton();

    // Started last, so the ticks find scene, rules and figures in place.
    actionTimer_.start();
    clockTimer_.start();
    startTimer_.start();
}

// Until the first game the seats show who could play: people here, on other computers and the
// computer itself.
void TformMain::showWelcomeSeats() {
    static constexpr const char* kNames[] = {"Gelb", "Grün", "Rot", "Blau"};
    state_.netMode = zorbel::NetMode::Local;
    state_.playerCount = zorbel::kMaxPlayers;
    for (int seat = 1; seat <= zorbel::kMaxPlayers; ++seat) {
        zorbel::PlayerSlot& slot = state_.players[seat];
        // Emptied first, so nothing of an earlier player stays in the slot.
        slot = zorbel::PlayerSlot{};
        slot.name = kNames[seat - 1];
        // Together the two lines show every combination: seat 1 is a computer, seat 2 a person
        // elsewhere, seat 3 a computer player elsewhere and seat 4 a person here.
        slot.isComputer = seat == 1 || seat == 3;
        slot.isRemote = seat == 2 || seat == 3;
    }
    RefreshSeatPanels();
}

// Copies the settings into the rules the game core works with. It has to run after each change of
// settings_, or game and sound keep the old values.
void TformMain::applyRuleSettings() {
    rules_.pusten = settings_.Pusten;
    rules_.threeRolls = settings_.DreimalWuerfeln;
    rules_.strict = settings_.Streng;
    rules_.animations = settings_.Animationen;
    rules_.blinkMode = settings_.FigurenBlinken;
    rules_.blinkInterval = settings_.BlinkIntervall;
    sound_.setEnabled(settings_.SoundsAbspielen);
}

// Turns a slider position into the engine's value, hands that to the matching setter of the scene
// and notes the position.
void TformMain::applyViewSlider(int slider, int position) {
    using store::ViewSlider;
    const auto which = static_cast<ViewSlider>(slider);
    const double value = store::viewEngineValue(which, position);
    switch (which) {
    case ViewSlider::CameraHeight:
        scene_->SetEyeY(static_cast<float>(value));
        break;
    case ViewSlider::Distance:
        // The cast drops the fraction: 12.9 becomes 12.
        scene_->SetDistance(static_cast<std::int32_t>(value));
        break;
    case ViewSlider::VerticalPos:
        scene_->SetEyeX(static_cast<float>(value));
        break;
    case ViewSlider::LightAmount:
        scene_->SetLightAmount(static_cast<float>(value));
        break;
    case ViewSlider::LightHeight:
        scene_->SetLightY(static_cast<float>(value));
        break;
    case ViewSlider::LightIntensity:
        scene_->SetLightIntensity(value);
        break;
    case ViewSlider::Diffuse:
        scene_->SetDiffuse(value);
        break;
    case ViewSlider::Ambient:
        scene_->SetAmbient(value);
        break;
    case ViewSlider::Specular:
        scene_->SetSpecular(value);
        break;
    case ViewSlider::Emissive:
        scene_->SetEmissive(value);
        break;
    case ViewSlider::Power:
        scene_->SetPower(value);
        break;
    }
    // The position is kept, not the engine value, since the settings and the dialog work with
    // positions.
    windowSettings_.sliders.setPosition(which, position);
}

zorbel::GradientColours TformMain::gradientColours() const {
    return {settings_.Farbverlauf1, settings_.Farbverlauf2};
}

// --- Size, input and closing ------------------------------------------------------------------

void TformMain::placeAbortButton() {
    // The abort button keeps its height but sticks to the right edge: in a strip 640 wide, a
    // button of 32 goes to 640 - 32 - 5 = 603. The status text gets 640 - 16 = 624.
    TFloat* abort = toolButtons_[6];
    abort->move(toolStrip_->width() - abort->width() - kAbortButtonMargin, abort->y());
    label1_->resize(statusStrip_->width() - 2 * kSeatPanelX[0], 22);
}

void TformMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeAbortButton();
    if (rebuildAllowed_)
        rebuildTimer_.start();
}

void TformMain::rebuildView() {
    ++rebuildCount_;
    // Camera and lights keep their values across the new device.
    scene_->RebuildAfterResize(gradientColours());
}

bool TformMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scene_ && event->type() == QEvent::MouseButtonPress) {
        // The point is in pixels of the view, as BoardPress() expects. Returning true ends the
        // event here, so the view itself does not get the press.
        BoardPress(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TformMain::closeEvent(QCloseEvent* event) {
    // A running game must be aborted first.
    if (state_.running) {
        // An ignored event makes close() return false, which endAsRequested() relies on.
        event->ignore();
        return;
    }
    store::SaveHighScores(highScores_);
    // Must run before the cover is hidden below, because the stored setting is taken from
    // cover_.shown().
    writeSettingsAtClose();
    actionTimer_.stop();
    clockTimer_.stop();
    CloseDiceDialog();
    help_->close();
    if (cover_.shown())
        cover_.coverWindow()->hide();
    event->accept();
    emit closed();
}

void TformMain::writeSettingsAtClose() {
    windowSettings_.backgroundCover = cover_.shown();
    // A maximised window stores the size it would return to: 800 x 600, say, and not that of the
    // whole screen.
    const QRect geometry = isMaximized() || isFullScreen() ? normalGeometry() : this->geometry();
    windowSettings_.width = geometry.width();
    windowSettings_.height = geometry.height();
    windowSettings_.sliders = settingsDialog_->viewSliderPositions();
    settings_.higrufarbe = cover_.colour();
    store::writeSettingsAtClose(store_, settings_, windowSettings_);
}

// --- Small helpers ----------------------------------------------------------------------------

QString TformMain::statusText() const {
    return label1_->text();
}

// Takes seats 1 to 4; at() throws std::out_of_range for others, also for 0.
SeatPanel* TformMain::seatPanel(int seat) const {
    return seats_.at(seat - 1);
}

// Counts from 0 in the order of the table in buildToolStrip(), so 5 is the help button. An index
// above 6 throws.
TFloat* TformMain::toolButton(int index) const {
    return toolButtons_.at(index);
}

// Anything that is not an error gets the information icon.
void TformMain::showStoreMessage(const store::StoreMessage& message) {
    dialogs::messageBox(this, message.text, message.caption,
                        message.icon == store::StoreMessage::Icon::Error
                            ? zorbel::MessageIcon::Error
                            : zorbel::MessageIcon::Information);
}
