#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace zorbel::ui {

// One seat on the main window's bottom strip: a frame (lime for the seat whose turn it is, else
// grey) around the name panel in the seat's colour, with the marks for a seat played on another
// computer and for a computer seat. The panel reads "name : points"; a long name gets a smaller
// font and then loses its end, the points always stay, and the whole name is the tooltip.
class SeatPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kPanelSize{137, 45};

    explicit SeatPanel(int seat, QWidget* parent = nullptr);

    int seat() const { return seat_; }
    void setPlayer(const QString& name, int points);
    // "name : points", whole.
    QString caption() const;
    // What the panel shows of it.
    QString shownCaption() const;
    void setMarks(bool remote, bool computer);
    bool remoteMarkShown() const;
    bool computerMarkShown() const;
    // The seat's copy has lost its connection; the leader waits secondsLeft more seconds for
    // it (0: it is connected, or the computer has the seat).
    void setAway(int secondsLeft);
    QString awayNote() const;
    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    QColor frameColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMarks();
    void fitCaption();

    int seat_;
    bool current_ = false;
    QString playerName_;
    int points_ = 0;
    QLabel* name_;
    QLabel* remote_;
    QLabel* computer_;
    QLabel* away_;
};

} // namespace zorbel::ui
