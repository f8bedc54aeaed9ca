/*
 * Passes each report of the game protocol on to the one dialog it concerns: the course of a join
 * and its tokens to the join dialog, seat requests to the leader's panel. A report for a dialog
 * that is not set is dropped. The pointers are not owned, so they must be set to null before their
 * dialog is destroyed.
 */
#include "game/ui/dialogs/NetDialogRelay.h"

#include "game/ui/dialogs/JoinDialog.h"
#include "game/ui/dialogs/NetworkPanel.h"

namespace zorbel::ui::dialogs {

void NetDialogRelay::joinStatus(const std::string& line) {
    if (join_)
        join_->joinStatus(QString::fromStdString(line));
}

void NetDialogRelay::joinEnded() {
    if (join_)
        join_->joinEnded();
}

void NetDialogRelay::networkGameStarting() {
    if (join_)
        join_->networkGameStarting();
}

void NetDialogRelay::rejoinTokenGiven(const std::string& token) {
    if (join_)
        join_->keepRejoinToken(token);
}

void NetDialogRelay::rejoinTokenVoid() {
    if (join_)
        join_->forgetRejoinToken();
}

void NetDialogRelay::requestsChanged() {
    if (panel_)
        panel_->requestsChanged();
}

void NetDialogRelay::dialogSeatReleased(int seat, int request) {
    if (panel_)
        panel_->dialogSeatReleased(seat, request);
}

} // namespace zorbel::ui::dialogs
