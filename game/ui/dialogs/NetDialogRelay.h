#pragma once

#include "game/net/NetGame.h"

namespace zorbel::ui::dialogs {

class NetworkPanel;
class JoinDialog;

// Passes what the game protocol reports to the leader's panel and the join dialog. The main
// window's observer derives from it and adds the board and abort reports.
class NetDialogRelay : public net::NetGameObserver {
public:
    void setNetworkPanel(NetworkPanel* panel) { panel_ = panel; }
    void setJoinDialog(JoinDialog* dialog) { join_ = dialog; }

    void joinStatus(const std::string& line) override;
    void joinEnded() override;
    void networkGameStarting() override;
    void requestsChanged() override;
    void dialogSeatReleased(int seat, int request) override;
    void rejoinTokenGiven(const std::string& token) override;
    void rejoinTokenVoid() override;

private:
    NetworkPanel* panel_ = nullptr;
    JoinDialog* join_ = nullptr;
};

} // namespace zorbel::ui::dialogs
