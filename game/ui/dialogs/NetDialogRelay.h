#pragma once

#include "game/net/NetGame.h"

class NetworkPanel;
class JoinDialog;

// Passes what the game protocol reports to the leader's panel and the join dialog. The main
// window's observer derives from it and adds the board and abort reports.
class NetDialogRelay : public zorbel::NetGameObserver {
public:
    void setNetworkPanel(NetworkPanel* panel) { panel_ = panel; }
    void setJoinDialog(JoinDialog* dialog) { join_ = dialog; }

    void JoinStatus(const std::string& line) override;
    void JoinEnded() override;
    void NetworkGameStarting() override;
    void RequestsChanged() override;
    void DialogSeatReleased(int seat, int request) override;

private:
    NetworkPanel* panel_ = nullptr;
    JoinDialog* join_ = nullptr;
};
