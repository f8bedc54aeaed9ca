#pragma once

#include "game/net/Frames.h"
#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/PictureChooser.h"

#include <QImage>
#include <cstdint>

class QLabel;
class QListWidget;
class Button;
class LineEdit;
class PlayerPictureIndex;

namespace zorbel {
class NetGame;
}

// The dialog in which a user asks a game leader for a seat: name, own picture and the leader's
// address; the status list follows the join. Shown without blocking the main window; the
// protocol's observer passes on JoinStatus(), JoinEnded() and NetworkGameStarting().
class JoinDialog : public dialogs::FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize dialogSize{560, 440};

    JoinDialog(PlayerPictureIndex& cache, zorbel::NetGame& net, QWidget* parent = nullptr);

    // Prepares the dialog from what was entered last time and shows it.
    void ShowJoin();

    void setPictureChooser(ChoosePicture chooser) { m_chooser = std::move(chooser); }
    // The port the leader listens on.
    void setLeaderPort(std::uint16_t port) { m_port = port; }

    void JoinStatus(const QString& line);
    // The join is over without a game: "Anfrage senden" may be used again.
    void JoinEnded();
    // The game starts: the dialog closes, the copy stays joined.
    void NetworkGameStarting();

    // While a request runs "Abbruch" withdraws it.
    bool isJoining() const { return m_joining; }
    LineEdit* nameField() const { return m_name; }
    LineEdit* addressField() const { return m_address; }
    QListWidget* statusList() const { return m_status; }
    Button* sendButton() const { return m_send; }
    QImage picture() const { return m_picture; }
    bool hasRealPicture() const { return m_realPicture; }

    // Window close and Escape withdraw like "Abbruch".
    void reject() override;

private:
    void setPicture(const QImage& picture, bool real);
    void showChosenPicture(const QString& path);

    void EditNameChange();
    void BildClick();
    void KoButton1Click();
    void KoButton2Click();
    void KoButton3Click();

    PlayerPictureIndex& m_cache;
    zorbel::NetGame& m_net;
    ChoosePicture m_chooser;
    std::uint16_t m_port = zorbel::kGamePort;
    LineEdit* m_name;
    LineEdit* m_address;
    QLabel* m_pictureLabel;
    QListWidget* m_status;
    Button* m_send;
    QImage m_picture;
    bool m_realPicture = false;
    QString m_chosenPath;
    bool m_joining = false;
};
