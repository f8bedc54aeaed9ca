#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class QLabel;
class LampSwitch;
class CheckBox;
class LineEdit;
class LinkLabel;

// One seat column of the new-game dialog: the tick, the picture with its "Bild" link, the name
// and the computer and network marks, on a panel in the seat's colour. A computer seat also
// offers how the computer plays: two lamps "normal" and "stark".
class NewGameSeat : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize columnSize{128, 268};

    NewGameSeat(int seat, QWidget* parent = nullptr);

    int seat() const { return m_seat; }
    CheckBox* tick() const { return m_tick; }
    LineEdit* nameField() const { return m_name; }
    CheckBox* computer() const { return m_computer; }
    CheckBox* network() const { return m_network; }
    LampSwitch* normalLamp() const { return m_normal; }
    LampSwitch* strongLamp() const { return m_strong; }
    LinkLabel* pictureLink() const { return m_link; }

    bool isActive() const;
    QString name() const;
    bool isNetworkSeat() const;
    // The "stark" lamp is lit; kept also while the seat is no computer seat.
    bool isStrong() const;
    void setStrong(bool strong);

    // The picture shown; `real` tells a chosen or received picture from the placeholder.
    void setPicture(const QImage& picture, bool real);
    QImage picture() const { return m_picture; }
    bool hasRealPicture() const { return m_realPicture; }
    QString chosenPath() const { return m_chosenPath; }
    void setChosenPath(const QString& path) { m_chosenPath = path; }
    int joinRequest() const { return m_joinRequest; }
    void setJoinRequest(int request) { m_joinRequest = request; }

    // Everything but the tick is shown exactly while the seat is ticked, the lamps only for a
    // computer seat; an unticked seat loses its network mark and gets its name and computer
    // tick back.
    void updateVisibility();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_seat;
    CheckBox* m_tick;
    QLabel* m_pictureLabel;
    LinkLabel* m_link;
    QLabel* m_nameLabel;
    LineEdit* m_name;
    CheckBox* m_computer;
    CheckBox* m_network;
    LampSwitch* m_normal;
    LampSwitch* m_strong;
    std::array<QWidget*, 4> m_strengthRow{}; // both lamps and their captions
    QImage m_picture;
    bool m_realPicture = false;
    QString m_chosenPath;
    int m_joinRequest = 0;
};
