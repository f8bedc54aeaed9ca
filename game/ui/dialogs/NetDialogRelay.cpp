#include "game/ui/dialogs/NetDialogRelay.h"

#include "game/ui/dialogs/NetworkPanel.h"
#include "game/ui/dialogs/JoinDialog.h"

void NetDialogRelay::JoinStatus(const std::string& line) {
    if (m_join)
        m_join->JoinStatus(QString::fromStdString(line));
}

void NetDialogRelay::JoinEnded() {
    if (m_join)
        m_join->JoinEnded();
}

void NetDialogRelay::NetworkGameStarting() {
    if (m_join)
        m_join->NetworkGameStarting();
}

void NetDialogRelay::RequestsChanged() {
    if (m_panel)
        m_panel->RequestsChanged();
}

void NetDialogRelay::DialogSeatReleased(int seat, int request) {
    if (m_panel)
        m_panel->DialogSeatReleased(seat, request);
}
