#pragma once

#include "game/net/Frames.h"
#include "game/store/RejoinTokens.h"
#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/PictureChooser.h"

#include <QImage>
#include <cstdint>

class QLabel;
class QListWidget;

namespace widgets {
class Button;
class LineEdit;
} // namespace widgets

namespace zorbel::net {
class NetGame;
} // namespace zorbel::net

namespace zorbel::store {
class PlayerPictureIndex;
} // namespace zorbel::store

namespace zorbel::ui::dialogs {

// The dialog in which a user asks a game leader for a seat: name, own picture and the leader's
// address; the status list follows the join. Shown without blocking the main window; the
// protocol's observer passes on joinStatus(), joinEnded() and networkGameStarting().
class JoinDialog : public FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize kDialogSize{560, 440};

    JoinDialog(store::PlayerPictureIndex& cache, net::NetGame& net, QWidget* parent = nullptr);

    // Prepares the dialog from what was entered last time and shows it.
    void showJoin();

    void setPictureChooser(ChoosePicture chooser) { chooser_ = std::move(chooser); }
    // The port of a leader whose address names none.
    void setLeaderPort(std::uint16_t port) {
        port_ = port;
        showRejoinOffer();
    }

    void joinStatus(const QString& line);
    // The join is over without a game: "Anfrage senden" may be used again.
    void joinEnded();
    // The game starts: the dialog closes, the copy stays joined.
    void networkGameStarting();
    // What this copy needs to come back into the game it joined, and its end.
    void keepRejoinToken(const std::string& token);
    void forgetRejoinToken();

    // While a request runs "Abbruch" withdraws it.
    bool isJoining() const { return joining_; }
    widgets::LineEdit* nameField() const { return name_; }
    widgets::LineEdit* addressField() const { return address_; }
    QListWidget* statusList() const { return status_; }
    widgets::Button* sendButton() const { return send_; }
    // Shown while this copy could come back into a game of the leader it names.
    widgets::Button* rejoinButton() const { return rejoin_; }
    QImage picture() const { return picture_; }
    bool hasRealPicture() const { return realPicture_; }

    // Window close and Escape withdraw like "Abbruch".
    void reject() override;

private:
    void setPicture(const QImage& picture, bool real);
    void showChosenPicture(const QString& path);

    // A name the picture index knows brings its picture back.
    void showRememberedPicture();
    void choosePicture();
    void sendRequest();
    void rejoin();
    void join(const std::string& token);
    // The leader and the name the fields name, as the tokens know them.
    QString leaderKey() const;
    void showRejoinOffer();

    store::PlayerPictureIndex& cache_;
    net::NetGame& net_;
    ChoosePicture chooser_;
    std::uint16_t port_ = net::kGamePort;
    widgets::LineEdit* name_;
    widgets::LineEdit* address_;
    QLabel* pictureLabel_;
    QListWidget* status_;
    widgets::Button* send_;
    widgets::Button* rejoin_;
    store::RejoinTokens tokens_;
    // The leader and name of the join under way.
    QString joinedLeader_;
    QString joinedName_;
    QImage picture_;
    bool realPicture_ = false;
    QString chosenPath_;
    bool joining_ = false;
};

} // namespace zorbel::ui::dialogs
