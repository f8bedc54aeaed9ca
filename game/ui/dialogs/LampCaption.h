#pragma once

#include <QLabel>

namespace widgets {
class LampSwitch;
} // namespace widgets

namespace zorbel::ui::dialogs {

// The caption of a lamp switch: a press on it presses the lamp. The lamp stays a direct child
// of its panel, where it finds the other lamps of its radio group.
class LampCaption : public QLabel {
    Q_OBJECT

public:
    LampCaption(const QString& caption, widgets::LampSwitch* lamp, QWidget* parent = nullptr);

    widgets::LampSwitch* lamp() const { return lamp_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    widgets::LampSwitch* lamp_;
};

// A new lamp (lime when lit) on the panel.
widgets::LampSwitch* makeLamp(QWidget* panel, bool radio = false, int group = 0);

} // namespace zorbel::ui::dialogs
