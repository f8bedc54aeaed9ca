#include "game/ui/dialogs/JoinDialog.h"

#include "game/display/pictures/Placeholders.h"
#include "game/display/pictures/SeatPicture.h"
#include "game/store/PlayerPictureIndex.h"
#include "game/net/NetGame.h"
#include "game/store/DialogMemory.h"
#include "game/ui/dialogs/MessageBox.h"
#include "game/ui/dialogs/PlayerPictureImage.h"
#include "widgets/LinkLabel.h"
#include "widgets/Button.h"
#include "widgets/LineEdit.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

namespace {

constexpr int margin = 12;
constexpr int introHeight = 70;
constexpr int fieldsTop = margin + introHeight + 12;
constexpr int fieldWidth = 230;
constexpr int pictureSize = 100;
constexpr int statusTop = fieldsTop + pictureSize + 32;
constexpr int statusHeight = 130;
constexpr int buttonTop = statusTop + 20 + statusHeight + 24;
constexpr QSize buttonSize{110, 24};

QLabel* caption(const QString& text, QWidget* parent, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setFont(dialogs::arial(9, true));
    label->setGeometry(geometry);
    return label;
}

} // namespace

JoinDialog::JoinDialog(PlayerPictureIndex& cache, zorbel::NetGame& net, QWidget* parent)
    : FramedDialog(QStringLiteral("Netzwerkspiel-Anmeldung"),
                QStringLiteral(" Netzwerkspiel-Anmeldung"), dialogSize, parent)
    , cache_(cache)
    , net_(net)
    , name_(new LineEdit(this))
    , address_(new LineEdit(this))
    , pictureLabel_(new QLabel(this))
    , status_(new QListWidget(this)) {
    setHelpTopic(QStringLiteral("netzanmeld"));
    setModal(false);
    const int left = contentLeft();
    const int right = dialogSize.width() - margin;

    auto* intro =
        new QLabel(QStringLiteral("Hier können Sie an einem Netzwerkspiel teilnehmen.\n"
                                  "Geben Sie dazu Ihren Spielernamen und die IP-Adresse des "
                                  "Servers ein.\n"
                                  "Um Anfragen entgegen nehmen zu können, muss sich der "
                                  "Spielleiter (Server)\n"
                                  "im Dialog \"Neues Spiel\" auf \"Netzwerkspiel\" umgeschaltet "
                                  "haben."),
                   this);
    intro->setGeometry(left, margin, right - left, introHeight);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    caption(QStringLiteral("Ihr Name"), this, QRect(left, fieldsTop, fieldWidth, 18));
    name_->setObjectName(QStringLiteral("EditName"));
    name_->setGeometry(left, fieldsTop + 20, fieldWidth, 22);
    name_->setMaxLength(50);
    connect(name_, &QLineEdit::textChanged, this, &JoinDialog::EditNameChange);

    caption(QStringLiteral("IP-Adresse des Servers"), this,
            QRect(left, fieldsTop + 54, fieldWidth, 18));
    address_->setObjectName(QStringLiteral("EditIP"));
    address_->setGeometry(left, fieldsTop + 74, fieldWidth, 22);
    address_->setMaxLength(255);

    const int pictureX = right - pictureSize - 40;
    pictureLabel_->setObjectName(QStringLiteral("ImageBild"));
    pictureLabel_->setGeometry(pictureX, fieldsTop, pictureSize, pictureSize);
    pictureLabel_->setFrameShape(QFrame::Box);
    auto* link = new LinkLabel(QStringLiteral("Ihr Bild"), QString(), this);
    link->setObjectName(QStringLiteral("LinkBild"));
    link->setGeometry(pictureX, fieldsTop + pictureSize + 4, pictureSize, 18);
    link->setAlignment(Qt::AlignHCenter);
    connect(link, &LinkLabel::clicked, this, &JoinDialog::BildClick);

    caption(QStringLiteral("Status der Verbindung"), this, QRect(left, statusTop, 300, 18));
    status_->setObjectName(QStringLiteral("ListBoxStatus"));
    status_->setGeometry(left, statusTop + 20, right - left, statusHeight);
    status_->setSelectionMode(QAbstractItemView::NoSelection);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(left, buttonTop - 14, right - left, 4);

    send_ =
        addButton({QStringLiteral("Anfrage senden"), dialogs::kGreen,
                   QRect(QPoint(left, buttonTop), buttonSize), "KoButton1", dialogs::DefaultButton},
                  &JoinDialog::KoButton1Click);
    addButton({QStringLiteral("Abbruch"), dialogs::kRed,
               QRect(QPoint(left + buttonSize.width() + 12, buttonTop), buttonSize), "KoButton2",
               dialogs::CancelButton},
              &JoinDialog::KoButton2Click);
    addButton({QStringLiteral("Hilfe"), dialogs::kYellow,
               QRect(QPoint(right - buttonSize.width(), buttonTop), buttonSize), "KoButton3"},
              &JoinDialog::KoButton3Click);
    setPicture(MakeNoPictureChosen(), false);
}

void JoinDialog::ShowJoin() {
    status_->clear();
    centreOnScreen(*this);
    chosenPath_.clear();
    const store::JoinMemory memory = store::readJoinMemory(store::SettingsStore());
    address_->setText(memory.leaderAddress);
    name_->blockSignals(true);
    name_->setText(memory.playerName);
    name_->blockSignals(false);
    setPicture(MakeNoPictureChosen(), false);
    EditNameChange();
    send_->setEnabled(!joining_);
    show();
    raise();
    activateWindow();
}

void JoinDialog::JoinStatus(const QString& line) {
    status_->addItem(line);
    status_->scrollToBottom();
}

void JoinDialog::JoinEnded() {
    joining_ = false;
    send_->setEnabled(true);
}

void JoinDialog::NetworkGameStarting() {
    joining_ = false;
    send_->setEnabled(true);
    hide();
}

void JoinDialog::setPicture(const QImage& picture, bool real) {
    picture_ = picture;
    realPicture_ = real;
    pictureLabel_->setPixmap(QPixmap::fromImage(picture));
}

void JoinDialog::showChosenPicture(const QString& path) {
    QString error;
    const std::optional<QImage> picture = MakeSeatPicture(path, &error);
    if (!picture) {
        dialogs::messageBox(this, error, QStringLiteral("Fehler"), zorbel::MessageIcon::Error);
        return;
    }
    setPicture(*picture, true);
    chosenPath_ = path;
}

void JoinDialog::EditNameChange() {
    const QString path = cache_.Lookup(name_->text());
    if (!path.isEmpty())
        showChosenPicture(path);
}

void JoinDialog::BildClick() {
    const QString title = QStringLiteral("Eigenes Bild aussuchen");
    const QString path = chooser_ ? chooser_(this, title) : choosePictureFile(this, title);
    if (!path.isEmpty())
        showChosenPicture(path);
}

void JoinDialog::KoButton1Click() {
    const QString name = name_->text().trimmed();
    const QString address = address_->text().trimmed();
    store::writeJoinMemory(store::SettingsStore(), {address, name});
    if (!chosenPath_.isEmpty() && !name.isEmpty())
        cache_.Remember(name, chosenPath_);
    send_->setEnabled(false);
    net_.SetOwnPlayer(name.toStdString(), realPicture_ ? toPlayerPicture(picture_) : nullptr);
    joining_ = net_.Join(address.toStdString(), port_);
    send_->setEnabled(!joining_);
}

void JoinDialog::KoButton2Click() {
    reject();
}

void JoinDialog::reject() {
    if (joining_) {
        joining_ = false;
        send_->setEnabled(true);
        net_.Withdraw();
    }
    FramedDialog::reject();
}

void JoinDialog::KoButton3Click() {
    showHelp();
}
