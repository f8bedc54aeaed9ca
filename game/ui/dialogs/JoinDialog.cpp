/*
 * Lets the user ask a game leader for a seat, or return to a game joined earlier. Both buttons end
 * in join(), which stores the entries, checks the address and hands name, picture and token to the
 * network game. From then on joining_ holds the state: it locks both buttons until joinEnded(),
 * networkGameStarting() or reject() clears it. Tokens are kept under the leader and name of the
 * last request, and each change of the fields looks up whether one matches, which decides between
 * the two buttons.
 */
#include "game/ui/dialogs/JoinDialog.h"

#include "game/display/pictures/Placeholders.h"
#include "game/display/pictures/SeatPicture.h"
#include "game/net/LeaderAddress.h"
#include "game/net/NetGame.h"
#include "game/store/DialogMemory.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/PlayerPictureImage.h"
#include "widgets/Button.h"
#include "widgets/LineEdit.h"
#include "widgets/LinkLabel.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kMargin = 12;
constexpr int kIntroHeight = 70;
// The rows build on each other: fields at 12 + 70 + 12 = 94, status at 94 + 100 + 32 = 226,
// buttons at 226 + 20 + 130 + 24 = 400. The buttons end at 424 of the dialog's 440 pixels, so a
// taller row needs a taller kDialogSize.
constexpr int kFieldsTop = kMargin + kIntroHeight + 12;
constexpr int kFieldWidth = 230;
constexpr int kPictureSize = 100;
constexpr int kStatusTop = kFieldsTop + kPictureSize + 32;
constexpr int kStatusHeight = 130;
constexpr int kButtonTop = kStatusTop + 20 + kStatusHeight + 24;
constexpr QSize kButtonSize{110, 24};

QLabel* caption(const QString& text, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setFont(arial(9, true));
    label->setGeometry(geometry);
    return label;
}

} // namespace

JoinDialog::JoinDialog(store::PlayerPictureIndex& cache, net::NetGame& net, QWidget* parent)
    : FramedDialog(QStringLiteral("Netzwerkspiel-Anmeldung"),
                   QStringLiteral(" Netzwerkspiel-Anmeldung"), kDialogSize, parent)
    , cache_(cache)
    , net_(net)
    , name_(new widgets::LineEdit(this))
    , address_(new widgets::LineEdit(this))
    , pictureLabel_(new QLabel(this))
    , status_(new QListWidget(this)) {
    setHelpTopic(QStringLiteral("netzanmeld"));
    setModal(false);
    const int left = contentLeft();
    const int right = kDialogSize.width() - kMargin;

    auto* intro =
        new QLabel(QStringLiteral("Hier können Sie an einem Netzwerkspiel teilnehmen.\n"
                                  "Geben Sie dazu Ihren Spielernamen und die IP-Adresse des "
                                  "Servers ein.\n"
                                  "Um Anfragen entgegen nehmen zu können, muss sich der "
                                  "Spielleiter (Server)\n"
                                  "im Dialog \"Neues Spiel\" auf \"Netzwerkspiel\" umgeschaltet "
                                  "haben."),
                   this);
    intro->setGeometry(left, kMargin, right - left, kIntroHeight);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    caption(QStringLiteral("Ihr Name"), this, QRect(left, kFieldsTop, kFieldWidth, 18));
    name_->setObjectName(QStringLiteral("nameField"));
    name_->setGeometry(left, kFieldsTop + 20, kFieldWidth, 22);
    name_->setMaxLength(50);
    // These slots use send_ and rejoin_, which get their values only further down; no text may be
    // put into the fields before both buttons exist.
    connect(name_, &QLineEdit::textChanged, this, &JoinDialog::showRememberedPicture);
    connect(name_, &QLineEdit::textChanged, this, &JoinDialog::showRejoinOffer);

    caption(QStringLiteral("IP-Adresse des Servers"), this,
            QRect(left, kFieldsTop + 54, kFieldWidth, 18));
    address_->setObjectName(QStringLiteral("addressField"));
    address_->setGeometry(left, kFieldsTop + 74, kFieldWidth, 22);
    address_->setMaxLength(255);
    connect(address_, &QLineEdit::textChanged, this, &JoinDialog::showRejoinOffer);

    const int pictureX = right - kPictureSize - 40;
    pictureLabel_->setObjectName(QStringLiteral("picture"));
    pictureLabel_->setGeometry(pictureX, kFieldsTop, kPictureSize, kPictureSize);
    pictureLabel_->setFrameShape(QFrame::Box);
    auto* link = new widgets::LinkLabel(QStringLiteral("Ihr Bild"), QString(), this);
    link->setObjectName(QStringLiteral("pictureLink"));
    link->setGeometry(pictureX, kFieldsTop + kPictureSize + 4, kPictureSize, 18);
    link->setAlignment(Qt::AlignHCenter);
    connect(link, &widgets::LinkLabel::clicked, this, &JoinDialog::choosePicture);

    caption(QStringLiteral("Status der Verbindung"), this, QRect(left, kStatusTop, 300, 18));
    status_->setObjectName(QStringLiteral("statusList"));
    status_->setGeometry(left, kStatusTop + 20, right - left, kStatusHeight);
    status_->setSelectionMode(QAbstractItemView::NoSelection);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(left, kButtonTop - 14, right - left, 4);

    send_ = addButton({QStringLiteral("Anfrage senden"), kGreen,
                       QRect(QPoint(left, kButtonTop), kButtonSize), "sendButton", DefaultButton},
                      &JoinDialog::sendRequest);
    addButton({QStringLiteral("Abbruch"), kRed,
               QRect(QPoint(left + kButtonSize.width() + 12, kButtonTop), kButtonSize),
               "cancelButton", CancelButton},
              &QDialog::reject);
    const int rejoinLeft = left + 2 * (kButtonSize.width() + 12);
    // Takes the room left between "Abbruch" and "Hilfe", with a gap of 12 pixels on both sides.
    rejoin_ = addButton({QStringLiteral("Zurück ins laufende Spiel"), kGreen,
                         QRect(rejoinLeft, kButtonTop,
                               right - kButtonSize.width() - 12 - rejoinLeft, kButtonSize.height()),
                         "rejoinButton"},
                        &JoinDialog::rejoin);
    rejoin_->hide();
    addButton({QStringLiteral("Hilfe"), kYellow,
               QRect(QPoint(right - kButtonSize.width(), kButtonTop), kButtonSize), "helpButton"},
              &JoinDialog::showHelp);
    setPicture(display::pictures::makeNoPictureChosen(devicePixelRatioF()), false);
}

void JoinDialog::showJoin() {
    status_->clear();
    centreOnScreen(*this);
    // A path from an earlier use would otherwise be remembered in join() for whatever name is sent
    // now.
    chosenPath_.clear();
    const store::JoinMemory memory = store::readJoinMemory(store::SettingsStore());
    address_->setText(memory.leaderAddress);
    // The signals are blocked so that the picture lookup does not run before the placeholder is
    // back in place. The lookup and the rejoin offer are then called by hand, which also covers a
    // text that did not change and so would send no signal.
    name_->blockSignals(true);
    name_->setText(memory.playerName);
    name_->blockSignals(false);
    // Must come before the lookup, since a name without a remembered picture leaves the shown one
    // as it is.
    setPicture(display::pictures::makeNoPictureChosen(devicePixelRatioF()), false);
    showRememberedPicture();
    // The dialog can be shown again while a request is still running; sending then stays locked.
    send_->setEnabled(!joining_);
    showRejoinOffer();
    show();
    raise();
    activateWindow();
}

void JoinDialog::joinStatus(const QString& line) {
    status_->addItem(line);
    status_->scrollToBottom();
}

void JoinDialog::keepRejoinToken(const std::string& token) {
    // Uses the pair noted in join(), not the fields, because the user may have edited those since
    // the request went out.
    tokens_.keep(joinedLeader_, joinedName_, token);
}

void JoinDialog::forgetRejoinToken() {
    tokens_.forget(joinedLeader_, joinedName_);
    // The fields may name just this leader and player, and the button must then go.
    showRejoinOffer();
}

QString JoinDialog::leaderKey() const {
    // The key is the trimmed text and the port_ in use: " server " with port 7000 gives "server
    // 7000". Two spellings of one leader give two keys, and a new port_ changes the key, which is
    // why setLeaderPort() refreshes the offer.
    return address_->text().trimmed() + QLatin1Char(' ') + QString::number(port_);
}

// Enter takes the user back into the game when that is possible.
void JoinDialog::showRejoinOffer() {
    const bool offered = tokens_.find(leaderKey(), name_->text().trimmed()).has_value();
    rejoin_->setVisible(offered);
    // During a join the button can be visible but locked, just like "Anfrage senden".
    rejoin_->setEnabled(!joining_);
    rejoin_->setDefault(offered);
    send_->setDefault(!offered);
}

void JoinDialog::joinEnded() {
    joining_ = false;
    send_->setEnabled(true);
    showRejoinOffer();
}

void JoinDialog::networkGameStarting() {
    // Cleared before the window goes, so that a later reject() finds no request and does not
    // withdraw from the game that is starting.
    joining_ = false;
    send_->setEnabled(true);
    showRejoinOffer();
    hide();
}

void JoinDialog::setPicture(const QImage& picture, bool real) {
    // Picture and flag change together: join() sends the picture only when the flag says it is the
    // user's own, and no picture while the placeholder stands.
    picture_ = picture;
    realPicture_ = real;
    pictureLabel_->setPixmap(QPixmap::fromImage(picture));
}

void JoinDialog::showChosenPicture(const QString& path) {
    QString error;
    const std::optional<QImage> picture = display::pictures::makeSeatPicture(path, &error);
    // A file that cannot be used leaves the former picture and path untouched.
    if (!picture) {
        messageBox(this, error, QStringLiteral("Fehler"), core::MessageIcon::Error);
        return;
    }
    setPicture(*picture, true);
    // Set only after the picture loaded, so that join() never has the index remember a path that
    // failed here.
    chosenPath_ = path;
}

void JoinDialog::showRememberedPicture() {
    const QString path = cache_.lookup(name_->text());
    // An unknown name changes nothing, so a picture chosen before the name was typed survives the
    // typing.
    if (!path.isEmpty())
        showChosenPicture(path);
}

void JoinDialog::choosePicture() {
    const QString title = QStringLiteral("Eigenes Bild aussuchen");
    // An installed chooser takes the place of the file dialog. An empty path from either means
    // that nothing was chosen, and the picture stays.
    const QString path = chooser_ ? chooser_(this, title) : choosePictureFile(this, title);
    if (!path.isEmpty())
        showChosenPicture(path);
}

void JoinDialog::sendRequest() {
    // Without a token this asks for a new seat.
    join({});
}

void JoinDialog::rejoin() {
    // If the token is gone by now, the empty one makes this the same request as sendRequest().
    join(tokens_.find(leaderKey(), name_->text().trimmed()).value_or(std::string{}));
}

void JoinDialog::join(const std::string& token) {
    const QString name = name_->text().trimmed();
    const QString address = address_->text().trimmed();
    // Stored before the address is checked, so that a mistyped one is there to be corrected the
    // next time the dialog opens.
    store::writeJoinMemory(store::SettingsStore(), {address, name});
    // The index needs both a name and a file; with the placeholder shown or the name empty there
    // is nothing to remember.
    if (!chosenPath_.isEmpty() && !name.isEmpty())
        cache_.remember(name, chosenPath_);
    std::string refusal;
    // port_ serves for an address that names no port. On failure the reason is in refusal, and
    // nothing has been sent or locked yet.
    const auto leader = net::parseLeaderAddress(address.toStdString(), port_, refusal);
    if (!leader) {
        messageBox(this, QString::fromStdString(refusal) + u'.',
                   QStringLiteral("Verbindungsfehler"), core::MessageIcon::Error);
        return;
    }
    // Noted before net_.join(), because a token that arrives for this request is filed under this
    // pair.
    joinedLeader_ = leaderKey();
    joinedName_ = name;
    // The copy connects in the background; joinEnded() says when that fails.
    send_->setEnabled(false);
    rejoin_->setEnabled(false);
    net_.setOwnPlayer(name.toStdString(), realPicture_ ? toPlayerPicture(picture_) : nullptr);
    // The result tells whether the request is under way; if it is not, both buttons are usable
    // again at once.
    joining_ = net_.join(leader->host, leader->port, token);
    send_->setEnabled(!joining_);
    rejoin_->setEnabled(!joining_);
}

void JoinDialog::reject() {
    if (joining_) {
        // The state is settled before withdraw(), so that a report coming back from it finds no
        // join under way. Without a running request the dialog just closes.
        joining_ = false;
        send_->setEnabled(true);
        showRejoinOffer();
        net_.withdraw();
    }
    FramedDialog::reject();
}

} // namespace zorbel::ui::dialogs
