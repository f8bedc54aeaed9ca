#pragma once

#include <QMouseEvent>
#include <QWidget>

// Tells a completed left click (press and release over the control) from a press that was
// dragged off it.
class ClickTracker {
public:
    void press(const QMouseEvent* event) { m_pressed = event->button() == Qt::LeftButton; }
    void cancel() { m_pressed = false; }

    // True when this release completes a click on the control.
    bool release(const QMouseEvent* event, const QWidget* control) {
        const bool click = m_pressed && event->button() == Qt::LeftButton &&
                           control->rect().contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};
