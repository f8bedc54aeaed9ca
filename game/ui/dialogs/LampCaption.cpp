#include "game/ui/dialogs/LampCaption.h"

#include "widgets/LampSwitch.h"

#include <QMouseEvent>

LampCaption::LampCaption(const QString& caption, LampSwitch* lamp, QWidget* parent)
    : QLabel(caption, parent)
    , lamp_(lamp) {
    setCursor(Qt::PointingHandCursor);
}

void LampCaption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled())
        lamp_->press();
}

LampSwitch* makeLamp(QWidget* panel, bool radio, int group) {
    auto* lamp = new LampSwitch(panel);
    lamp->setFixedSize(LampSwitch::kDefaultSize, LampSwitch::kDefaultSize);
    lamp->setAktivFarbe(LampSwitch::AfGruen);
    lamp->setGruppenId(group);
    lamp->setFunktion(radio ? LampSwitch::BfRadio : LampSwitch::BfNormal);
    return lamp;
}
