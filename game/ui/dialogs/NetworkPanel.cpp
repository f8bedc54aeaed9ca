/*
 * Shows the leader who is asking to join and turns a chosen request into an occupied seat. The
 * panel stands between two objects: signals of the dialog drive it, and it passes their effect on
 * to the net game. A row carries its request number as item data, and that number links the list,
 * the dialog's seat and the network side. Listening begins when the dialog reports its network
 * layout and stops when it reports the local one.
 */
#include "game/ui/dialogs/NetworkPanel.h"

#include "game/net/NetGame.h"
#include "game/ui/dialogs/NewGameSeat.h"
#include "game/ui/dialogs/PlayerPictureImage.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kTextHeight = 96;
constexpr int kListTop = kTextHeight + 22;
constexpr int kListHeight = 128;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 4;
constexpr int kColumnWidth = 90;

} // namespace

NetworkPanel::NetworkPanel(NewGameDialog& dialog, net::NetGame& net)
    : dialog_(dialog)
    , net_(net)
    , requests_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("networkPanel"));
    // Has to come before width() is read: setNetworkPanel() gives the panel its geometry, which
    // makes it 800 - 586 - 10 = 204 pixels wide.
    dialog.setNetworkPanel(this);
    const int panelWidth = width();

    auto* text = new QLabel(QStringLiteral("Ihre Spielpartner können sich nun\n"
                                           "über das LAN oder das Internet\n"
                                           "bei Ihnen anmelden.\n"
                                           "Stellen Sie dazu sicher, dass\n"
                                           "Ihr Router/Ihre Firewall korrekt\n"
                                           "konfiguriert ist."),
                            this);
    text->setFont(arial(8));
    text->setGeometry(0, 0, panelWidth, kTextHeight);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("Anfragen"), this);
    title->setFont(arial(9, true));
    title->setGeometry(0, kListTop - 20, panelWidth, 18);

    requests_->setObjectName(QStringLiteral("requestList"));
    requests_->setGeometry(0, kListTop, panelWidth, kListHeight);
    requests_->setHeaderLabels({QStringLiteral("IP-Adresse"), QStringLiteral("Spielername")});
    requests_->setRootIsDecorated(false);
    requests_->setSelectionMode(QAbstractItemView::SingleSelection);
    requests_->header()->setStretchLastSection(false);
    requests_->header()->setSectionsMovable(false);
    requests_->setColumnWidth(0, kColumnWidth);
    requests_->setColumnWidth(1, kColumnWidth);
    // An IPv6 address keeps its start and its end in the narrow column.
    requests_->setTextElideMode(Qt::ElideMiddle);
    connect(requests_, &QTreeWidget::itemSelectionChanged, this, &NetworkPanel::updateButtons);

    // The list ends at 118 + 128 = 246, so the first button starts at 254 and the fourth at 254 +
    // 3 * 28 = 338.
    int top = kListTop + kListHeight + 8;
    for (int seat = 1; seat <= NewGameDialog::kSeatCount; ++seat) {
        auto* button = new widgets::Button(this);
        button->setObjectName(QStringLiteral("seatButton%1").arg(seat));
        button->setCaption(QStringLiteral("Als Spieler %1 annehmen").arg(seat));
        button->setColour(kYellow);
        button->setGeometry(0, top, panelWidth, kButtonHeight);
        connect(button, &QAbstractButton::clicked, this,
                [this, seat] { seatSelectedRequest(seat); });
        seatButtons_[seat - 1] = button;
        top += kButtonHeight + kButtonGap;
    }

    connect(&dialog, &NewGameDialog::layoutSwitched, this, &NetworkPanel::layoutSwitched);
    connect(&dialog, &NewGameDialog::remoteSeatReleased, this,
            [this](int seat, int) { net_.releaseDialogSeat(seat); });
    dialog.setRemoteSeatCheck([this](int request) { return net_.requestConnected(request); });
    // Comes last because updateButtons() goes through seatButtons_, whose pointers are null until
    // the loop above has filled them.
    requestsChanged();
}

// Reacts to a switch the dialog has already made. If listening fails, the local layout is put
// back; applyLayout() emits no signal, so this method is not entered a second time.
void NetworkPanel::layoutSwitched(NewGameDialog::Layout layout) {
    if (layout == NewGameDialog::Layout::Network) {
        if (!net_.startListening(port_))
            dialog_.applyLayout(NewGameDialog::Layout::Local);
        return;
    }
    // The seated copies are told before the connections close, and their seats become local.
    for (int seat = 1; seat <= NewGameDialog::kSeatCount; ++seat) {
        if (dialog_.seat(seat)->isNetworkSeat()) {
            net_.releaseDialogSeat(seat);
            dialog_.releaseRemoteSeat(seat);
        }
    }
    net_.stopListening();
}

// Rebuilds the list from the pending requests and keeps the selection. clear() deletes the rows,
// so the selected one is remembered by its request number, not by its pointer. Request 3 is found
// at index 2; numbering from 1 leaves 0 free to mean that nothing was selected.
void NetworkPanel::requestsChanged() {
    const QTreeWidgetItem* selected = requests_->currentItem();
    const int selectedRequest = selected ? selected->data(0, Qt::UserRole).toInt() : 0;
    requests_->clear();
    for (int request : net_.pending()) {
        const net::JoinRequest& joining = net_.requests().at(request - 1);
        const QString address = QString::fromStdString(joining.address);
        auto* row = new QTreeWidgetItem(requests_, {address, QString::fromStdString(joining.name)});
        row->setToolTip(0, address);
        row->setData(0, Qt::UserRole, request);
        if (request == selectedRequest)
            requests_->setCurrentItem(row);
    }
    updateButtons();
}

// The request must still hold the seat: if seat 2 has passed from request 3 to request 5, a late
// withdrawal of 3 leaves 5 seated.
void NetworkPanel::dialogSeatReleased(int seat, int request) {
    if (dialog_.seat(seat)->joinRequest() == request)
        dialog_.releaseRemoteSeat(seat);
}

void NetworkPanel::seatSelectedRequest(int seat) {
    const QTreeWidgetItem* selected = requests_->currentItem();
    if (!selected)
        return;
    const int request = selected->data(0, Qt::UserRole).toInt();
    const net::JoinRequest& joining = net_.requests().at(request - 1);
    // The dialog takes a network player seated here off first (52), then the new one is told.
    dialog_.seatRemotePlayer(seat, QString::fromStdString(joining.name),
                             toImage(joining.picture.get()), request);
    // The release that the dialog may emit above reaches net_ by seat number alone, so it has to
    // be over before that number stands for the new request.
    net_.seatRequest(request, seat);
}

void NetworkPanel::updateButtons() {
    // An item can be current without being selected, for instance after Ctrl+click, so both are
    // checked.
    const bool selected = requests_->currentItem() && requests_->currentItem()->isSelected();
    for (widgets::Button* button : seatButtons_)
        button->setEnabled(selected);
}

} // namespace zorbel::ui::dialogs
