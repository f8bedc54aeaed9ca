#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;

namespace widgets {
class LampSwitch;
class CheckBox;
class LineEdit;
class LinkLabel;
} // namespace widgets

namespace zorbel::ui::dialogs {

// One seat column of the new-game dialog: the tick, the picture with its "Bild" link, the name
// and the computer and network marks, on a panel in the seat's colour. A computer seat also
// offers how the computer plays: two lamps "normal" and "stark".
class NewGameSeat : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kColumnSize{128, 268};

    NewGameSeat(int seat, QWidget* parent = nullptr);

    int seat() const { return seat_; }
    widgets::CheckBox* tick() const { return tick_; }
    widgets::LineEdit* nameField() const { return name_; }
    widgets::CheckBox* computer() const { return computer_; }
    widgets::CheckBox* network() const { return network_; }
    widgets::LampSwitch* normalLamp() const { return normal_; }
    widgets::LampSwitch* strongLamp() const { return strong_; }
    widgets::LinkLabel* pictureLink() const { return link_; }

    bool isActive() const;
    QString name() const;
    bool isNetworkSeat() const;
    // The "stark" lamp is lit; kept also while the seat is no computer seat.
    bool isStrong() const;
    void setStrong(bool strong);

    // The picture shown; `real` tells a chosen or received picture from the placeholder.
    void setPicture(const QImage& picture, bool real);
    QImage picture() const { return picture_; }
    bool hasRealPicture() const { return realPicture_; }
    QString chosenPath() const { return chosenPath_; }
    void setChosenPath(const QString& path) { chosenPath_ = path; }
    int joinRequest() const { return joinRequest_; }
    void setJoinRequest(int request) { joinRequest_ = request; }

    // Everything but the tick is shown exactly while the seat is ticked, the lamps only for a
    // computer seat; an unticked seat loses its network mark and gets its name and computer
    // tick back.
    void updateVisibility();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int seat_;
    widgets::CheckBox* tick_;
    QLabel* pictureLabel_;
    widgets::LinkLabel* link_;
    QLabel* nameLabel_;
    widgets::LineEdit* name_;
    widgets::CheckBox* computer_;
    widgets::CheckBox* network_;
    widgets::LampSwitch* normal_;
    widgets::LampSwitch* strong_;
    std::array<QWidget*, 4> strengthRow_{}; // both lamps and their captions
    QImage picture_;
    bool realPicture_ = false;
    QString chosenPath_;
    int joinRequest_ = 0;
};

} // namespace zorbel::ui::dialogs
