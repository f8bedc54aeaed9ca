#pragma once

#include "game/net/Frames.h"
#include "game/ui/dialogs/NewGameDialog.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QTreeWidget;

namespace widgets {
class Button;
} // namespace widgets

namespace zorbel::net {
class NetGame;
} // namespace zorbel::net

namespace zorbel::ui::dialogs {

// The leader's side of the new-game dialog: while the dialog shows its network layout this copy
// listens for joining copies, lists the requests waiting for a seat and seats the chosen one.
// Installs itself in the dialog; the protocol's observer passes on requestsChanged() and
// dialogSeatReleased().
class NetworkPanel : public QWidget {
    Q_OBJECT

public:
    NetworkPanel(NewGameDialog& dialog, net::NetGame& net);

    // The port the network layout listens on; 0 picks a free one.
    void setListeningPort(std::uint16_t port) { port_ = port; }

    void requestsChanged();
    // A seated copy withdrew: its seat is free again, without a message to anyone.
    void dialogSeatReleased(int seat, int request);

    QTreeWidget* requestList() const { return requests_; }
    widgets::Button* seatButton(int seat) const { return seatButtons_.at(seat - 1); }

private:
    void layoutSwitched(NewGameDialog::Layout layout);
    void seatSelectedRequest(int seat);
    void updateButtons();

    NewGameDialog& dialog_;
    net::NetGame& net_;
    std::uint16_t port_ = net::kGamePort;
    QTreeWidget* requests_;
    std::array<widgets::Button*, NewGameDialog::kSeatCount> seatButtons_{};
};

} // namespace zorbel::ui::dialogs
