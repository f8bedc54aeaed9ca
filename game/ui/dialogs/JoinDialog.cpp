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
    , m_cache(cache)
    , m_net(net)
    , m_name(new LineEdit(this))
    , m_address(new LineEdit(this))
    , m_pictureLabel(new QLabel(this))
    , m_status(new QListWidget(this)) {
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
    m_name->setObjectName(QStringLiteral("EditName"));
    m_name->setGeometry(left, fieldsTop + 20, fieldWidth, 22);
    m_name->setMaxLength(50);
    connect(m_name, &QLineEdit::textChanged, this, &JoinDialog::EditNameChange);

    caption(QStringLiteral("IP-Adresse des Servers"), this,
            QRect(left, fieldsTop + 54, fieldWidth, 18));
    m_address->setObjectName(QStringLiteral("EditIP"));
    m_address->setGeometry(left, fieldsTop + 74, fieldWidth, 22);
    m_address->setMaxLength(255);

    const int pictureX = right - pictureSize - 40;
    m_pictureLabel->setObjectName(QStringLiteral("ImageBild"));
    m_pictureLabel->setGeometry(pictureX, fieldsTop, pictureSize, pictureSize);
    m_pictureLabel->setFrameShape(QFrame::Box);
    auto* link = new LinkLabel(QStringLiteral("Ihr Bild"), QString(), this);
    link->setObjectName(QStringLiteral("LinkBild"));
    link->setGeometry(pictureX, fieldsTop + pictureSize + 4, pictureSize, 18);
    link->setAlignment(Qt::AlignHCenter);
    connect(link, &LinkLabel::clicked, this, &JoinDialog::BildClick);

    caption(QStringLiteral("Status der Verbindung"), this, QRect(left, statusTop, 300, 18));
    m_status->setObjectName(QStringLiteral("ListBoxStatus"));
    m_status->setGeometry(left, statusTop + 20, right - left, statusHeight);
    m_status->setSelectionMode(QAbstractItemView::NoSelection);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(left, buttonTop - 14, right - left, 4);

    m_send =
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
    m_status->clear();
    centreOnScreen(*this);
    m_chosenPath.clear();
    const store::JoinMemory memory = store::readJoinMemory(store::SettingsStore());
    m_address->setText(memory.leaderAddress);
    m_name->blockSignals(true);
    m_name->setText(memory.playerName);
    m_name->blockSignals(false);
    setPicture(MakeNoPictureChosen(), false);
    EditNameChange();
    m_send->setEnabled(!m_joining);
    show();
    raise();
    activateWindow();
}

void JoinDialog::JoinStatus(const QString& line) {
    m_status->addItem(line);
    m_status->scrollToBottom();
}

void JoinDialog::JoinEnded() {
    m_joining = false;
    m_send->setEnabled(true);
}

void JoinDialog::NetworkGameStarting() {
    m_joining = false;
    m_send->setEnabled(true);
    hide();
}

void JoinDialog::setPicture(const QImage& picture, bool real) {
    m_picture = picture;
    m_realPicture = real;
    m_pictureLabel->setPixmap(QPixmap::fromImage(picture));
}

void JoinDialog::showChosenPicture(const QString& path) {
    QString error;
    const std::optional<QImage> picture = MakeSeatPicture(path, &error);
    if (!picture) {
        dialogs::messageBox(this, error, QStringLiteral("Fehler"), zorbel::MessageIcon::Error);
        return;
    }
    setPicture(*picture, true);
    m_chosenPath = path;
}

void JoinDialog::EditNameChange() {
    const QString path = m_cache.Lookup(m_name->text());
    if (!path.isEmpty())
        showChosenPicture(path);
}

void JoinDialog::BildClick() {
    const QString title = QStringLiteral("Eigenes Bild aussuchen");
    const QString path = m_chooser ? m_chooser(this, title) : choosePictureFile(this, title);
    if (!path.isEmpty())
        showChosenPicture(path);
}

void JoinDialog::KoButton1Click() {
    const QString name = m_name->text().trimmed();
    const QString address = m_address->text().trimmed();
    store::writeJoinMemory(store::SettingsStore(), {address, name});
    if (!m_chosenPath.isEmpty() && !name.isEmpty())
        m_cache.Remember(name, m_chosenPath);
    m_send->setEnabled(false);
    m_net.SetOwnPlayer(name.toStdString(), m_realPicture ? toPlayerPicture(m_picture) : nullptr);
    m_joining = m_net.Join(address.toStdString(), m_port);
    m_send->setEnabled(!m_joining);
}

void JoinDialog::KoButton2Click() {
    reject();
}

void JoinDialog::reject() {
    if (m_joining) {
        m_joining = false;
        m_send->setEnabled(true);
        m_net.Withdraw();
    }
    FramedDialog::reject();
}

void JoinDialog::KoButton3Click() {
    showHelp();
}
