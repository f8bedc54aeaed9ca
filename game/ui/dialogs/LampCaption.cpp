#include "ui/dialogs/LampCaption.h"

#include "ui/widgets/TBool.h"

#include <QMouseEvent>

LampCaption::LampCaption(const QString& caption, TBool* lamp, QWidget* parent)
    : QLabel(caption, parent)
    , m_lamp(lamp) {
    setCursor(Qt::PointingHandCursor);
}

void LampCaption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled())
        m_lamp->press();
}

TBool* makeLamp(QWidget* panel, bool radio, int group) {
    auto* lamp = new TBool(panel);
    lamp->setFixedSize(TBool::defaultSize, TBool::defaultSize);
    lamp->setAktivFarbe(TBool::afGruen);
    lamp->setGruppenId(group);
    lamp->setFunktion(radio ? TBool::bfRadio : TBool::bfNormal);
    return lamp;
}
