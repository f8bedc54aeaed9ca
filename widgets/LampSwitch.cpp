/*
 * Draws a round lamp and turns mouse presses and the space key into state changes. Both inputs
 * meet in press(), which toggles the lamp or, in Radio mode, lights it and puts out its group
 * through setOn(). The setters go through changeProperty() and repaint only after a change;
 * setOn() also emits changed(). paintEvent() draws from the resulting members.
 */
#include "widgets/LampSwitch.h"

#include "widgets/PropertyChange.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace widgets {

LampSwitch::LampSwitch(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    resize(kDefaultSize, kDefaultSize);
}

void LampSwitch::setOn(bool on) {
    if (!changeProperty(on_, on))
        return;
    update();
    emit changed(on_);
}

void LampSwitch::setColour(Colour colour) {
    if (changeProperty(colour_, colour))
        update();
}

void LampSwitch::setGlowSize(int radius) {
    // At 17 pixels the limit is 17 / 4 = 4, so a radius of 8 becomes 4; callers set the size
    // first. The outer max() keeps 1 for widths below 4.
    radius = std::max(1, std::min(radius, width() / 4));
    if (changeProperty(glowSize_, radius))
        update();
}

void LampSwitch::setGroupId(int id) {
    if (changeProperty(groupId_, id))
        update();
}

void LampSwitch::setMode(Mode mode) {
    if (changeProperty(mode_, mode))
        update();
}

void LampSwitch::press() {
    if (mode_ == Mode::Normal) {
        setOn(!on_);
        return;
    }
    // Lit first, so its changed(true) comes before the others' changed(false). A radio lamp that
    // is already lit stays lit.
    setOn(true);
    if (!parentWidget())
        return;
    // Finds only lamps directly under the same parent; equal group numbers in separate containers
    // do not interact.
    const auto siblings = parentWidget()->findChildren<LampSwitch*>(Qt::FindDirectChildrenOnly);
    for (LampSwitch* other : siblings) {
        if (other != this && other->mode_ == Mode::Radio && other->groupId_ == groupId_)
            other->setOn(false);
    }
}

QColor LampSwitch::litColour(Colour colour) {
    switch (colour) {
    case Colour::Green:
        return QColor(0x00, 0xFF, 0x00);
    case Colour::Yellow:
        return QColor(0xFF, 0xFF, 0x00);
    case Colour::Blue:
        return QColor(0x00, 0x00, 0xFF);
    case Colour::Red:
        break;
    }
    return QColor(0xFF, 0x00, 0x00);
}

int LampSwitch::lampRadius() const {
    // The width may have shrunk since the radius was set.
    return std::max(1, std::min(glowSize_, width() / 4));
}

void LampSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(rect());
    const QPointF centre = QRectF(rect()).center();
    const int radius = lampRadius();
    painter.setBrush(on_ ? litColour(colour_) : QColor(0x80, 0x80, 0x80));
    painter.drawEllipse(centre, radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void LampSwitch::mousePressEvent(QMouseEvent* event) {
    event->accept();
    press();
}

void LampSwitch::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is left out, so holding the key presses only once.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LampSwitch::resizeEvent(QResizeEvent* event) {
    // The lamp is always round: the smaller side grows to the larger one.
    const int side = std::max(event->size().width(), event->size().height());
    // The resize brings a second event with equal sides, which ends the chain: 20 × 34 becomes 34
    // × 34.
    if (event->size() != QSize(side, side))
        resize(side, side);
}

} // namespace widgets
