#pragma once

#include <QLabel>

class LampSwitch;

// The caption of a lamp switch: a press on it presses the lamp. The lamp stays a direct child
// of its panel, where it finds the other lamps of its radio group.
class LampCaption : public QLabel {
    Q_OBJECT

public:
    LampCaption(const QString& caption, LampSwitch* lamp, QWidget* parent = nullptr);

    LampSwitch* lamp() const { return lamp_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    LampSwitch* lamp_;
};

// A new lamp (lime when lit) on the panel.
LampSwitch* makeLamp(QWidget* panel, bool radio = false, int group = 0);
