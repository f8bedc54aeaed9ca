#include "game/ui/dialogs/NetDialogRelay.h"

#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/JoinDialog.h"

void NetDialogRelay::JoinStatus(const std::string& line) {
    if (join_)
        join_->JoinStatus(QString::fromStdString(line));
}

void NetDialogRelay::JoinEnded() {
    if (join_)
        join_->JoinEnded();
}

void NetDialogRelay::NetworkGameStarting() {
    if (join_)
        join_->NetworkGameStarting();
}

void NetDialogRelay::RequestsChanged() {
    if (panel_)
        panel_->RequestsChanged();
}

void NetDialogRelay::DialogSeatReleased(int seat, int request) {
    if (panel_)
        panel_->DialogSeatReleased(seat, request);
}
