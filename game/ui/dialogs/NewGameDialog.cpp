/*
 * Collects the players and options of a new game and hands them over as one result once they form
 * a playable set. Opening refills the lasting controls from the settings, the user edits them, and
 * starting checks the seats, builds the result and writes the settings back. The seat columns hold
 * the state of the players; the dialog reads it from them and keeps no second copy. Network seats
 * are filled and freed through the same columns, and signals tell the network side when such a
 * seat is lost or the layout changes.
 */
#include "game/ui/dialogs/NewGameDialog.h"

#include "game/display/pictures/Placeholders.h"
#include "game/display/pictures/SeatPicture.h"
#include "game/store/DialogMemory.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/store/Statistics.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/PictureChooser.h"
#include "game/ui/dialogs/VariantTexts.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"
#include "widgets/LinkLabel.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 10;
constexpr int kSeatsTop = 64;
constexpr int kSeatGap = 4;
// The tops from here to kButtonTop build on one another, so a taller seat column pushes everything
// below it down. kDialogHeight does not follow and has to be checked by hand.
constexpr int kShuffleTop = kSeatsTop + NewGameSeat::kColumnSize.height() + 8;
constexpr int kVariantTitleTop = kShuffleTop + 28;
constexpr int kVariantTop = kVariantTitleTop + 20;
constexpr int kVariantHeight = 76;
constexpr int kRuleTop = kVariantTop + kVariantHeight + 10;
constexpr int kButtonTop = kRuleTop + 14;
constexpr QSize kButtonSize{100, 24};
constexpr int kLocalRuleWidth = 545;
// The network rule width and help position are the local ones plus 216, close to the 214 pixels by
// which the dialog grows.
constexpr int kNetworkRuleWidth = 761;
constexpr int kLocalHelpX = 472;
constexpr int kNetworkHelpX = 688;

void notice(QWidget* parent, const QString& text) {
    messageBox(parent, text, QStringLiteral("Hinweis"), core::MessageIcon::Information);
}

} // namespace

NewGameDialog::NewGameDialog(store::PlayerPictureIndex& cache, QWidget* parent)
    : FramedDialog(QStringLiteral("Ein neues Spiel beginnen..."), QStringLiteral(" Neues Spiel"),
                   QSize(kLocalWidth, kDialogHeight), parent)
    , cache_(cache)
    , shuffle_(new widgets::CheckBox(QStringLiteral("Spielernamen vor Spielbeginn mischen"), this))
    , variants_(new QListWidget(this))
    , description_(new QLabel(this))
    , rule_(new QFrame(this)) {
    setHelpTopic(QStringLiteral("neuspiel"));
    const int left = contentLeft();
    auto* intro = new QLabel(QStringLiteral("Geben Sie bitte die Namen der teilnehmenden Spieler "
                                            "ein...\nSie können jedem Spieler auch ein Bild "
                                            "zuordnen.\nEin Computergegner ist dabei immer "
                                            "interessant!"),
                             this);
    intro->setGeometry(left, kMargin, 380, 48);

    switch_ =
        addButton({QStringLiteral("Netzwerkspiel >>>"), kYellow,
                   QRect(kLocalWidth - kMargin - 130, kMargin + 12, 130, 24), "networkSwitch"},
                  &NewGameDialog::switchLayout);
    // Stays disabled until setNetworkPanel() brings a panel, since the network layout has nothing
    // to show without one.
    switch_->setEnabled(false);

    const int columnWidth = NewGameSeat::kColumnSize.width();
    for (int n = 1; n <= kSeatCount; ++n) {
        auto* seatColumn = new NewGameSeat(n, this);
        seatColumn->move(left + (n - 1) * (columnWidth + kSeatGap), kSeatsTop);
        seats_[n - 1] = seatColumn;
        connect(seatColumn->tick(), &widgets::CheckBox::clicked, this,
                [this, seatColumn] { seatTicked(seatColumn); });
        // The signal also fires when code sets the text, which is why showRememberedPicture() has
        // to sort out filling and network seats itself.
        connect(seatColumn->nameField(), &QLineEdit::textChanged, this,
                [this, seatColumn] { showRememberedPicture(seatColumn); });
        connect(seatColumn->pictureLink(), &widgets::LinkLabel::clicked, this,
                [this, seatColumn] { choosePicture(seatColumn); });
    }

    shuffle_->setObjectName(QStringLiteral("shuffleSwitch"));
    shuffle_->setFont(arial(9));
    shuffle_->setGeometry(left, kShuffleTop, 300, 20);

    auto* variantTitle =
        new QLabel(QStringLiteral("Wählen Sie bitte eine Spieloption aus..."), this);
    variantTitle->setFont(arial(9, true));
    variantTitle->setGeometry(left, kVariantTitleTop, 360, 18);
    variants_->setObjectName(QStringLiteral("variantList"));
    variants_->setGeometry(left, kVariantTop, 150, kVariantHeight);
    for (int index = 0; index < core::kVariantCount; ++index)
        variants_->addItem(QString::fromUtf8(core::variantName(static_cast<core::Variant>(index))));
    connect(variants_, &QListWidget::currentRowChanged, this,
            &NewGameDialog::showVariantDescription);
    description_->setObjectName(QStringLiteral("variantDescription"));
    description_->setGeometry(left + 160, kVariantTop, kLocalWidth - left - 160 - kMargin,
                              kVariantHeight);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setMargin(6);

    // The cast holds because the initializer list created rule_ as a QFrame.
    auto* rule = static_cast<QFrame*>(rule_);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    addButton({QStringLiteral("Starten!"), kGreen, QRect(QPoint(left, kButtonTop), kButtonSize),
               "startButton", DefaultButton},
              &NewGameDialog::startGame);
    addButton({QStringLiteral("Abbruch"), kRed,
               QRect(QPoint(left + kButtonSize.width() + 12, kButtonTop), kButtonSize),
               "cancelButton", CancelButton},
              &QDialog::reject);
    help_ = addButton({QStringLiteral("Hilfe"), kYellow,
                       QRect(QPoint(kLocalHelpX, kButtonTop), kButtonSize), "helpButton"},
                      &NewGameDialog::showHelp);

    for (NewGameSeat* seatColumn : seats_)
        seatColumn->updateVisibility();
    // Needs switch_, rule_ and help_, so it can only run after all three exist.
    applyLayout(Layout::Local);
}

bool NewGameDialog::showNewGame() {
    // Clears the previous result first, so that a cancelled dialog leaves an empty one behind.
    result_ = {};
    centreOnScreen(*this);
    prepareOpening();
    return exec() == QDialog::Accepted;
}

// Brings the lasting dialog into its opening state. Names, computer ticks and strength come from
// the settings first, then the pictures that depend on the names, then the network seats are
// checked, and visibility and layout are settled last.
void NewGameDialog::prepareOpening() {
    fillCompletions();
    const store::NewGameMemory memory = store::readNewGameMemory(store::SettingsStore());
    shuffle_->setChecked(memory.shuffle);
    // Setting a name fires textChanged; the flag holds back the picture lookup until all names are
    // in place.
    filling_ = true;
    for (NewGameSeat* seatColumn : seats_) {
        const auto index = static_cast<std::size_t>(seatColumn->seat() - 1);
        seatColumn->nameField()->setText(memory.names[index]);
        seatColumn->computer()->setChecked(memory.computer[index]);
        seatColumn->setStrong(memory.strong[index]);
    }
    filling_ = false;
    for (NewGameSeat* seatColumn : seats_) {
        seatColumn->setPicture(display::pictures::makeNoPictureChosen(devicePixelRatioF()), false);
        seatColumn->setChosenPath({});
        // Called directly because a name equal to the one from the last opening fires no
        // textChanged, and the placeholder set above would stay.
        showRememberedPicture(seatColumn);
    }
    const bool allEmpty = std::all_of(seats_.begin(), seats_.end(), [](NewGameSeat* s) {
        return s->nameField()->text().isEmpty();
    });
    // With no stored name at all, two default players are offered, the second a computer. filling_
    // is off again, so a picture remembered for these names appears too.
    if (allEmpty) {
        seat(1)->nameField()->setText(QStringLiteral("Spieler1"));
        seat(2)->nameField()->setText(QStringLiteral("Spieler2"));
        seat(2)->computer()->setChecked(true);
    }
    releaseSeatsWithoutCopy();
    for (NewGameSeat* seatColumn : seats_)
        seatColumn->updateVisibility();
    applyLayout(Layout::Local);
    // The stored variant once per opening, so that one chosen before picking a picture stays.
    variants_->setCurrentRow(0);
    variants_->setCurrentRow(memory.variantIndex);
    // currentRowChanged is not emitted when the row stays the same, so the text is set here
    // regardless of the signal.
    showVariantDescription();
}

void NewGameDialog::fillCompletions() {
    const QStringList names = store::listStatisticsNames();
    for (NewGameSeat* seatColumn : seats_) {
        widgets::CompletionList& completions = seatColumn->nameField()->completions();
        // The fields live as long as the dialog, so without clearing, each opening would add the
        // same names once more.
        completions.clear();
        completions.addAll(names);
    }
}

QString NewGameDialog::shownVariantDescription() const {
    return description_->text();
}

// Makes the panel a child of the dialog and places it in the strip that the network layout adds on
// the right. Passing null disables the switch, and applyLayout() then falls back to the local
// layout.
void NewGameDialog::setNetworkPanel(QWidget* panel) {
    networkPanel_ = panel;
    if (panel) {
        panel->setParent(this);
        panel->setGeometry(kLocalWidth, kSeatsTop, kNetworkWidth - kLocalWidth - kMargin,
                           kRuleTop - kSeatsTop - kMargin);
    }
    switch_->setEnabled(panel != nullptr);
    applyLayout(layout_);
}

// Sets sizes, positions and captions for a layout; a request for the network layout without a
// panel ends in the local one. It emits nothing, so callers that want the network side to react
// emit layoutSwitched() themselves, and others can change the layout silently.
void NewGameDialog::applyLayout(Layout layout) {
    const bool network = layout == Layout::Network && networkPanel_;
    layout_ = network ? Layout::Network : Layout::Local;
    const int dialogWidth = network ? kNetworkWidth : kLocalWidth;
    setFixedSize(dialogWidth, kDialogHeight);
    switch_->setCaption(network ? QStringLiteral("<<< Lokales Spiel")
                                : QStringLiteral("Netzwerkspiel >>>"));
    // Keeps the switch 10 pixels from the right edge: with its width of 130 it sits at x = 446 in
    // the local layout and at 660 in the network one.
    switch_->move(dialogWidth - kMargin - switch_->width(), switch_->y());
    const int left = contentLeft();
    // The left margin cancels out, so the line ends at 545 + 36 = 581 of 586 pixels, or at 761 +
    // 36 = 797 of 800.
    rule_->setGeometry(left, kRuleTop, (network ? kNetworkRuleWidth : kLocalRuleWidth) - left + 36,
                       4);
    help_->move(network ? kNetworkHelpX : kLocalHelpX, kButtonTop);
    if (networkPanel_)
        networkPanel_->setVisible(network);
}

void NewGameDialog::seatRemotePlayer(int seatNumber, const QString& name, const QImage& picture,
                                     int request) {
    NewGameSeat* seatColumn = seat(seatNumber);
    // Emitted while the seat still holds the old request number. Seating the same request again
    // releases nobody.
    if (seatColumn->isNetworkSeat() && seatColumn->joinRequest() != request)
        emit remoteSeatReleased(seatNumber, seatColumn->joinRequest());
    // The tick has to come first: updateVisibility() also runs when the computer box changes, and
    // on an unticked seat it would wipe the network mark and the request.
    seatColumn->tick()->setChecked(true);
    // Set before the name, so that the textChanged it fires does not bring up a local picture
    // remembered for the same name.
    seatColumn->network()->setChecked(true);
    seatColumn->setJoinRequest(request);
    seatColumn->nameField()->setText(name);
    seatColumn->setPicture(
        picture.isNull() ? display::pictures::makeNoPictureChosen(devicePixelRatioF()) : picture,
        !picture.isNull());
    seatColumn->setChosenPath({});
    // Name and computer box are locked while the remote player sits here; updateVisibility()
    // unlocks them once the seat is unticked.
    seatColumn->nameField()->setEnabled(false);
    seatColumn->computer()->setChecked(false);
    seatColumn->computer()->setEnabled(false);
    seatColumn->updateVisibility();
}

// Only removes the tick; updateVisibility() then clears the network mark and the request number
// and unlocks the fields. remoteSeatReleased() is not emitted, so a caller that wants the copy
// told does that itself.
void NewGameDialog::releaseRemoteSeat(int seatNumber) {
    NewGameSeat* seatColumn = seat(seatNumber);
    seatColumn->tick()->setChecked(false);
    seatColumn->updateVisibility();
}

// Without an installed check a network seat counts as gone; testing the function first also avoids
// calling an empty std::function, which would throw.
bool NewGameDialog::remoteSeatLive(const NewGameSeat* seatColumn) const {
    return remoteSeatLive_ && remoteSeatLive_(seatColumn->joinRequest());
}

// The network seats of an ended or aborted game, and of copies that have gone away.
void NewGameDialog::releaseSeatsWithoutCopy() {
    for (NewGameSeat* seatColumn : seats_) {
        if (seatColumn->isNetworkSeat() && !remoteSeatLive(seatColumn))
            releaseRemoteSeat(seatColumn->seat());
    }
}

void NewGameDialog::seatTicked(NewGameSeat* seatColumn) {
    // Has to precede updateVisibility(), which sets the request number of an unticked seat to 0.
    if (!seatColumn->isActive() && seatColumn->isNetworkSeat())
        emit remoteSeatReleased(seatColumn->seat(), seatColumn->joinRequest());
    seatColumn->updateVisibility();
}

// Looks up the picture for the name as it stands in the field. A name the cache does not know
// leaves the current picture alone, so a picture chosen by hand survives further typing as long as
// no known name comes up.
void NewGameDialog::showRememberedPicture(NewGameSeat* seatColumn) {
    if (filling_ || seatColumn->isNetworkSeat())
        return;
    const QString path = cache_.lookup(seatColumn->nameField()->text());
    if (!path.isEmpty())
        showSeatPicture(seatColumn, path);
}

void NewGameDialog::choosePicture(NewGameSeat* seatColumn) {
    const QString title = QStringLiteral("Spielerbild aussuchen");
    const QString path = chooser_ ? chooser_(this, title) : choosePictureFile(this, title);
    // An empty path means nothing was picked and leaves picture and path as they are.
    if (!path.isEmpty())
        showSeatPicture(seatColumn, path);
}

void NewGameDialog::showSeatPicture(NewGameSeat* seatColumn, const QString& path) {
    QString error;
    const std::optional<QImage> picture = display::pictures::makeSeatPicture(path, &error);
    // If the file gives no picture, the message is shown and the seat keeps both its old picture
    // and its old path, so the two stay in step.
    if (!picture) {
        messageBox(this, error, QStringLiteral("Fehler"), core::MessageIcon::Error);
        return;
    }
    seatColumn->setPicture(*picture, true);
    seatColumn->setChosenPath(path);
}

void NewGameDialog::showVariantDescription() {
    description_->setText(displayText(variantDescription(variants_->currentRow())));
}

void NewGameDialog::switchLayout() {
    applyLayout(layout_ == Layout::Local ? Layout::Network : Layout::Local);
    // Sends the layout that was really set, not the one asked for. A receiver may call
    // applyLayout() again during the signal, as the network panel does when it cannot listen.
    emit layoutSwitched(layout_);
}

// Packs the seats that are ticked and named, without gaps: if only seats 1 and 3 take part,
// players[0] has dialogSeat 1 and players[1] has dialogSeat 3.
NewGameResult NewGameDialog::collectResult() const {
    NewGameResult result;
    for (const NewGameSeat* seatColumn : seats_) {
        if (!seatColumn->isActive() || seatColumn->name().isEmpty())
            continue;
        NewGamePlayer player;
        player.dialogSeat = seatColumn->seat();
        player.name = seatColumn->name();
        player.isComputer = seatColumn->computer()->isChecked();
        // The strong lamp stays lit when the computer box is unticked and the lamps are hidden, so
        // the strength counts only together with that box.
        player.isStrong = player.isComputer && seatColumn->isStrong();
        player.isRemote = seatColumn->isNetworkSeat();
        player.joinRequest = player.isRemote ? seatColumn->joinRequest() : 0;
        // The placeholder is left out, and the player's picture stays null.
        if (seatColumn->hasRealPicture())
            player.picture = seatColumn->picture();
        if (!player.isRemote)
            player.picturePath = seatColumn->chosenPath();
        result.players.push_back(std::move(player));
    }
    const int variant = variants_->currentRow();
    // The list reports row -1 when nothing is selected; that and other invalid rows become
    // Classic.
    result.variant = core::isValidVariant(variant) ? static_cast<core::Variant>(variant)
                                                   : core::Variant::Classic;
    result.shuffle = shuffle_->isChecked();
    return result;
}

// Runs the checks from general to specific and leaves the dialog open at the first one that fails.
// Result and settings are touched only after all have passed, so a refused start changes neither.
void NewGameDialog::startGame() {
    // The game goes on behind the dialog: it may have ended, been aborted or begun meanwhile.
    if (gameRunning_ && gameRunning_() &&
        messageBox(this,
                   QStringLiteral("Es läuft momentan noch ein Spiel!\rMöchten Sie "
                                  "wirklich ein neues beginnen?"),
                   QStringLiteral("Frage"), core::MessageIcon::Question,
                   core::MessageButtons::YesNo) != core::MessageAnswer::Yes)
        return;
    if (std::none_of(seats_.begin(), seats_.end(),
                     [](const NewGameSeat* s) { return s->isActive(); })) {
        notice(this, QStringLiteral("Zu einem Spiel braucht man mindestens einen Spieler!"));
        return;
    }
    if (std::all_of(seats_.begin(), seats_.end(),
                    [](const NewGameSeat* s) { return s->name().isEmpty(); })) {
        notice(this, QStringLiteral("Sie müssen mindestens einen Spielernamen eingeben!"));
        return;
    }
    // A ticked seat without a name takes no part: with names only in the other seats the game
    // would have no player at all.
    if (std::none_of(seats_.begin(), seats_.end(),
                     [](const NewGameSeat* s) { return s->isActive() && !s->name().isEmpty(); })) {
        notice(this, QStringLiteral("Zu einem Spiel braucht man mindestens einen Spieler!"));
        return;
    }
    // Nobody would ever roll for a network seat whose copy is gone.
    for (const NewGameSeat* seatColumn : seats_) {
        if (seatColumn->isActive() && seatColumn->isNetworkSeat() && !remoteSeatLive(seatColumn)) {
            notice(this, QStringLiteral("Der Netzwerkspieler %1 ist nicht mehr verbunden!\r"
                                        "Sein Platz wird freigegeben.")
                             .arg(seatColumn->name()));
            // The notice names the first lost player, but all seats without a copy are freed at
            // once. The start is then given up, so the user sees the changed seats before trying
            // again.
            releaseSeatsWithoutCopy();
            return;
        }
    }
    result_ = collectResult();
    store::NewGameMemory memory;
    for (const NewGameSeat* seatColumn : seats_) {
        const auto index = static_cast<std::size_t>(seatColumn->seat() - 1);
        // Stores the fields of unticked seats as well, and the text untrimmed, so the next opening
        // shows them as they were left.
        memory.names[index] = seatColumn->nameField()->text();
        memory.computer[index] = seatColumn->computer()->isChecked();
        memory.strong[index] = seatColumn->isStrong();
    }
    // Taken from the result, where an invalid row has already been replaced.
    memory.variantIndex = static_cast<int>(result_.variant);
    memory.shuffle = result_.shuffle;
    store::writeNewGameMemory(store::SettingsStore(), memory);
    accept();
}

// "Abbruch", Escape and the title bar's close button: leaving the network layout also ends the
// leader's listening.
void NewGameDialog::reject() {
    // The layout is reset before the signal, so receivers see the local layout and the network
    // panel frees its seats and stops listening. Starting a game closes through accept() instead
    // and emits no such switch.
    if (layout_ == Layout::Network) {
        applyLayout(Layout::Local);
        emit layoutSwitched(layout_);
    }
    FramedDialog::reject();
}

} // namespace zorbel::ui::dialogs
