/*
 * Builds lamp switches and captions that widen their clickable area: a caption forwards a left
 * press to its lamp, which it points to but does not own.
 */
#include "game/ui/dialogs/LampCaption.h"

#include "widgets/LampSwitch.h"

#include <QMouseEvent>

namespace zorbel::ui::dialogs {

LampCaption::LampCaption(const QString& caption, widgets::LampSwitch* lamp, QWidget* parent)
    : QLabel(caption, parent)
    , lamp_(lamp) {
    setCursor(Qt::PointingHandCursor);
}

void LampCaption::mousePressEvent(QMouseEvent* event) {
    // Other buttons do nothing, and the press is not passed on to the panel.
    if (event->button() == Qt::LeftButton && isEnabled())
        lamp_->press();
}

widgets::LampSwitch* makeLamp(QWidget* panel, bool radio, int group) {
    auto* lamp = new widgets::LampSwitch(panel);
    lamp->setFixedSize(widgets::LampSwitch::kDefaultSize, widgets::LampSwitch::kDefaultSize);
    lamp->setColour(widgets::LampSwitch::Colour::Green);
    lamp->setGroupId(group);
    lamp->setMode(radio ? widgets::LampSwitch::Mode::Radio : widgets::LampSwitch::Mode::Normal);
    return lamp;
}

} // namespace zorbel::ui::dialogs
