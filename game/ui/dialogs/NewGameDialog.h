#pragma once

#include "game/ui/dialogs/DialogKit.h"
#include "game/ui/dialogs/NewGameResult.h"
#include "game/ui/dialogs/PictureChooser.h"

#include <array>
#include <functional>

class QLabel;
class QListWidget;

namespace widgets {
class Button;
class CheckBox;
} // namespace widgets

namespace zorbel::store {
class PlayerPictureIndex;
} // namespace zorbel::store

namespace zorbel::ui::dialogs {

class NewGameSeat;

// The new-game dialog: seats, names (completed from the players with statistics), pictures,
// computer seats, variant and shuffling. Created once; ticks, pictures and seated join requests
// stay between openings, names, computer ticks, shuffle and variant come from the settings.
//
// The dialog has two layouts. The local one is complete here; the network layout widens the
// dialog and shows the leader's panel, which the network side installs with setNetworkPanel()
// and drives through layoutSwitched(), seatRemotePlayer() and remoteSeatReleased().
class NewGameDialog : public FramedDialog {
    Q_OBJECT

public:
    enum class Layout { Local, Network };
    static constexpr int kDialogHeight = 528;
    static constexpr int kLocalWidth = 586;
    static constexpr int kNetworkWidth = 800;
    static constexpr int kSeatCount = 4;

    // The cache stays the caller's: names bring back their pictures from it.
    explicit NewGameDialog(store::PlayerPictureIndex& cache, QWidget* parent = nullptr);

    // Runs the dialog modally; true when "Starten!" closed it.
    bool showNewGame();
    // Tells whether a game is running: "Starten!" then asks before it starts a new one. Without
    // a check no game runs.
    using GameRunningCheck = std::function<bool()>;
    void setGameRunningCheck(GameRunningCheck check) { gameRunning_ = std::move(check); }
    // What "Starten!" confirmed.
    const NewGameResult& result() const { return result_; }

    // Without a chooser the picture chooser window asks.
    void setPictureChooser(ChoosePicture chooser) { chooser_ = std::move(chooser); }

    // The network side.
    Layout dialogLayout() const { return layout_; }
    void setNetworkPanel(QWidget* panel);
    void applyLayout(Layout layout);
    // Seats a join request: ticks the seat, takes the request's name and picture, marks it as a
    // network seat. A network player already seated there is released first.
    void seatRemotePlayer(int seat, const QString& name, const QImage& picture, int request);
    // Frees a network seat whose player is gone: unticks it without telling anyone.
    void releaseRemoteSeat(int seat);
    // Tells whether the copy behind a join request is still connected. Network seats without
    // one are freed when the dialog opens, and "Starten!" refuses to start with one.
    using RemoteSeatCheck = std::function<bool(int request)>;
    void setRemoteSeatCheck(RemoteSeatCheck check) { remoteSeatLive_ = std::move(check); }

    NewGameSeat* seat(int seat) const { return seats_.at(seat - 1); }
    QListWidget* variantList() const { return variants_; }
    widgets::CheckBox* shuffleSwitch() const { return shuffle_; }
    widgets::Button* networkSwitch() const { return switch_; }
    QString shownVariantDescription() const;

    void reject() override;

signals:
    void layoutSwitched(Layout layout);
    // A seat holding a network player was unticked or given to another request.
    void remoteSeatReleased(int seat, int request);

private:
    void prepareOpening();
    void fillCompletions();
    bool remoteSeatLive(const NewGameSeat* seat) const;
    void releaseSeatsWithoutCopy();
    NewGameResult collectResult() const;

    // Loads the file into the seat's picture and remembers it as the seat's choice.
    void showSeatPicture(NewGameSeat* seat, const QString& path);

    void seatTicked(NewGameSeat* seat);
    // A name the picture index knows brings its picture back.
    void showRememberedPicture(NewGameSeat* seat);
    void choosePicture(NewGameSeat* seat);
    void showVariantDescription();
    void switchLayout();
    void startGame();

    store::PlayerPictureIndex& cache_;
    ChoosePicture chooser_;
    RemoteSeatCheck remoteSeatLive_;
    GameRunningCheck gameRunning_;
    std::array<NewGameSeat*, kSeatCount> seats_{};
    widgets::CheckBox* shuffle_;
    QListWidget* variants_;
    QLabel* description_;
    widgets::Button* switch_;
    widgets::Button* help_;
    QWidget* rule_;
    QWidget* networkPanel_ = nullptr;
    Layout layout_ = Layout::Local;
    bool filling_ = false;
    NewGameResult result_;
};

} // namespace zorbel::ui::dialogs
