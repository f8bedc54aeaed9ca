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
    if (event->button() == Qt::LeftButton && isEnabled())
        lamp_->press();
}

widgets::LampSwitch* makeLamp(QWidget* panel, bool radio, int group) {
    auto* lamp = new widgets::LampSwitch(panel);
    lamp->setFixedSize(widgets::LampSwitch::kDefaultSize, widgets::LampSwitch::kDefaultSize);
    lamp->setAktivFarbe(widgets::LampSwitch::AfGruen);
    lamp->setGruppenId(group);
    lamp->setFunktion(radio ? widgets::LampSwitch::BfRadio : widgets::LampSwitch::BfNormal);
    return lamp;
}

} // namespace zorbel::ui::dialogs
