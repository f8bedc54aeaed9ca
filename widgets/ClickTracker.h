#pragma once

#include <QMouseEvent>
#include <QWidget>

namespace widgets {

// Tells a completed left click (press and release over the control) from a press that was
// dragged off it.
class ClickTracker {
public:
    void press(const QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }
    void cancel() { pressed_ = false; }

    // True when this release completes a click on the control.
    bool release(const QMouseEvent* event, const QWidget* control) {
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           control->rect().contains(event->position().toPoint());
        pressed_ = false;
        return click;
    }

private:
    bool pressed_ = false;
};

} // namespace widgets
