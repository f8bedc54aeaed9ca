#pragma once

#include <QColor>
#include <QWidget>

namespace widgets {

// A round lamp switch. Radio lamps form groups by parent widget and group number. It is a tab
// stop: a ring shows the focus, and the space key presses it.
class LampSwitch : public QWidget {
    Q_OBJECT

public:
    // The colour of the lit lamp.
    enum class Colour { Red, Green, Yellow, Blue };
    Q_ENUM(Colour)
    // Normal: a press toggles the lamp. Radio: a press lights it and puts out the rest of its
    // group.
    enum class Mode { Normal, Radio };
    Q_ENUM(Mode)

    static constexpr int kDefaultSize = 17;

    explicit LampSwitch(QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);
    Colour colour() const { return colour_; }
    void setColour(Colour colour);
    // The radius of the lit lamp, kept between 1 and a quarter of the control's width.
    int glowSize() const { return glowSize_; }
    void setGlowSize(int radius);
    int groupId() const { return groupId_; }
    void setGroupId(int id);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    // What a mouse press does: toggle, or switch on and turn the rest of the radio group off.
    void press();

    static QColor litColour(Colour colour);
    QSize sizeHint() const override { return {kDefaultSize, kDefaultSize}; }

signals:
    void changed(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int lampRadius() const;

    bool on_ = false;
    Colour colour_ = Colour::Red;
    int glowSize_ = 4;
    int groupId_ = 0;
    Mode mode_ = Mode::Normal;
};

} // namespace widgets
