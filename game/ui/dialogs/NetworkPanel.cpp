#include "game/ui/dialogs/NetworkPanel.h"

#include "game/net/NetGame.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/PlayerPictureImage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr int textHeight = 96;
constexpr int listTop = textHeight + 22;
constexpr int listHeight = 128;
constexpr int buttonHeight = 24;
constexpr int buttonGap = 4;
constexpr int columnWidth = 90;

} // namespace

NetworkPanel::NetworkPanel(NewGameDialog& dialog, zorbel::NetGame& net)
    : m_dialog(dialog)
    , m_net(net)
    , m_requests(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("NetzwerkPanel"));
    dialog.setNetworkPanel(this);
    const int panelWidth = width();

    auto* text = new QLabel(QStringLiteral("Ihre Spielpartner können sich nun\n"
                                           "über das LAN oder das Internet\n"
                                           "bei Ihnen anmelden.\n"
                                           "Stellen Sie dazu sicher, dass\n"
                                           "Ihr Router/Ihre Firewall korrekt\n"
                                           "konfiguriert ist."),
                            this);
    text->setFont(dialogs::arial(8));
    text->setGeometry(0, 0, panelWidth, textHeight);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("Anfragen"), this);
    title->setFont(dialogs::arial(9, true));
    title->setGeometry(0, listTop - 20, panelWidth, 18);

    m_requests->setObjectName(QStringLiteral("ListView1"));
    m_requests->setGeometry(0, listTop, panelWidth, listHeight);
    m_requests->setHeaderLabels({QStringLiteral("IP-Adresse"), QStringLiteral("Spielername")});
    m_requests->setRootIsDecorated(false);
    m_requests->setSelectionMode(QAbstractItemView::SingleSelection);
    m_requests->header()->setStretchLastSection(false);
    m_requests->header()->setSectionsMovable(false);
    m_requests->setColumnWidth(0, columnWidth);
    m_requests->setColumnWidth(1, columnWidth);
    connect(m_requests, &QTreeWidget::itemSelectionChanged, this, &NetworkPanel::updateButtons);

    int top = listTop + listHeight + 8;
    for (int seat = 1; seat <= NewGameDialog::seatCount; ++seat) {
        auto* button = new Button(this);
        button->setObjectName(QStringLiteral("KoButtonSpieler%1").arg(seat));
        button->setCaption(QStringLiteral("Als Spieler %1 annehmen").arg(seat));
        button->setColor(dialogs::kYellow);
        button->setGeometry(0, top, panelWidth, buttonHeight);
        connect(button, &QAbstractButton::clicked, this, [this, seat] { SeatButtonClick(seat); });
        m_seatButtons[seat - 1] = button;
        top += buttonHeight + buttonGap;
    }

    connect(&dialog, &NewGameDialog::layoutSwitched, this, &NetworkPanel::LayoutSwitched);
    connect(&dialog, &NewGameDialog::remoteSeatReleased, this,
            [this](int seat, int) { m_net.ReleaseDialogSeat(seat); });
    dialog.setRemoteSeatCheck([this](int request) { return m_net.RequestConnected(request); });
    RequestsChanged();
}

void NetworkPanel::LayoutSwitched(NewGameDialog::Layout layout) {
    if (layout == NewGameDialog::Layout::Network) {
        if (!m_net.StartListening(m_port))
            m_dialog.applyLayout(NewGameDialog::Layout::Local);
        return;
    }
    // The seated copies are told before the connections close, and their seats become local.
    for (int seat = 1; seat <= NewGameDialog::seatCount; ++seat) {
        if (m_dialog.seat(seat)->isNetworkSeat()) {
            m_net.ReleaseDialogSeat(seat);
            m_dialog.releaseRemoteSeat(seat);
        }
    }
    m_net.StopListening();
}

void NetworkPanel::RequestsChanged() {
    const QTreeWidgetItem* selected = m_requests->currentItem();
    const int selectedRequest = selected ? selected->data(0, Qt::UserRole).toInt() : 0;
    m_requests->clear();
    for (int request : m_net.Pending()) {
        const zorbel::JoinRequest& joining = m_net.Requests().at(request - 1);
        auto* row = new QTreeWidgetItem(m_requests, {QString::fromStdString(joining.address),
                                                     QString::fromStdString(joining.name)});
        row->setData(0, Qt::UserRole, request);
        if (request == selectedRequest)
            m_requests->setCurrentItem(row);
    }
    updateButtons();
}

void NetworkPanel::DialogSeatReleased(int seat, int request) {
    if (m_dialog.seat(seat)->joinRequest() == request)
        m_dialog.releaseRemoteSeat(seat);
}

void NetworkPanel::SeatButtonClick(int seat) {
    const QTreeWidgetItem* selected = m_requests->currentItem();
    if (!selected)
        return;
    const int request = selected->data(0, Qt::UserRole).toInt();
    const zorbel::JoinRequest& joining = m_net.Requests().at(request - 1);
    // The dialog takes a network player seated here off first (52), then the new one is told.
    m_dialog.seatRemotePlayer(seat, QString::fromStdString(joining.name),
                              toImage(joining.picture.get()), request);
    m_net.SeatRequest(request, seat);
}

void NetworkPanel::updateButtons() {
    const bool selected = m_requests->currentItem() && m_requests->currentItem()->isSelected();
    for (Button* button : m_seatButtons)
        button->setEnabled(selected);
}
