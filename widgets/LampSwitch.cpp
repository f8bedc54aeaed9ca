#include "widgets/LampSwitch.h"

#include "widgets/PropertyChange.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace widgets {

LampSwitch::LampSwitch(QWidget* parent)
    : QWidget(parent) {
    resize(kDefaultSize, kDefaultSize);
}

void LampSwitch::setStatus(bool status) {
    if (!changeProperty(status_, status))
        return;
    update();
    emit geandert(status_);
}

void LampSwitch::setAktivFarbe(TAktivFarbe farbe) {
    if (changeProperty(aktivFarbe_, farbe))
        update();
}

void LampSwitch::setLeuchtGroesse(int radius) {
    radius = std::max(1, std::min(radius, width() / 4));
    if (changeProperty(leuchtGroesse_, radius))
        update();
}

void LampSwitch::setGruppenId(int id) {
    if (changeProperty(gruppenId_, id))
        update();
}

void LampSwitch::setFunktion(TBoolFunktion funktion) {
    if (changeProperty(funktion_, funktion))
        update();
}

void LampSwitch::press() {
    if (funktion_ == BfNormal) {
        setStatus(!status_);
        return;
    }
    setStatus(true);
    if (!parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<LampSwitch*>(Qt::FindDirectChildrenOnly);
    for (LampSwitch* other : siblings) {
        if (other != this && other->funktion_ == BfRadio && other->gruppenId_ == gruppenId_)
            other->setStatus(false);
    }
}

QColor LampSwitch::litColor(TAktivFarbe farbe) {
    switch (farbe) {
    case AfGruen:
        return QColor(0x00, 0xFF, 0x00);
    case AfGelb:
        return QColor(0xFF, 0xFF, 0x00);
    case AfBlau:
        return QColor(0x00, 0x00, 0xFF);
    case AfRot:
        break;
    }
    return QColor(0xFF, 0x00, 0x00);
}

int LampSwitch::lampRadius() const {
    // The width may have shrunk since the radius was set.
    return std::max(1, std::min(leuchtGroesse_, width() / 4));
}

void LampSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(rect());
    const QPointF centre = QRectF(rect()).center();
    const int radius = lampRadius();
    painter.setBrush(status_ ? litColor(aktivFarbe_) : QColor(0x80, 0x80, 0x80));
    painter.drawEllipse(centre, radius, radius);
}

void LampSwitch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    press();
}

void LampSwitch::resizeEvent(QResizeEvent* event) {
    // The lamp is always round: the smaller side grows to the larger one.
    const int side = std::max(event->size().width(), event->size().height());
    if (event->size() != QSize(side, side))
        resize(side, side);
}

} // namespace widgets
