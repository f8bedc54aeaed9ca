#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// What a benchmark needs of another program's windows on the X server: find them by process,
// press the mouse in them, resize them and read their pixels. Without a window manager (Xvfb) a
// resize is what the program gets.
class XWindows {
public:
    using WindowId = unsigned long;
    struct Window {
        WindowId id;
        QString title;
        QRect geometry;
    };

    XWindows();
    ~XWindows();
    XWindows(const XWindows&) = delete;
    XWindows& operator=(const XWindows&) = delete;

    bool connected() const { return display_ != nullptr; }
    // The shown top-level windows of the process, largest first.
    std::vector<Window> shownWindowsOf(qint64 pid) const;
    // A left click as the mouse gives it: press and release at a point of the window.
    void click(WindowId window, QPoint point) const;
    void resize(WindowId window, QSize size) const;
    // The window's pixels in that rectangle, empty when it cannot be read.
    QByteArray pixels(WindowId window, QRect rect) const;

private:
    struct _XDisplay* display_ = nullptr;
};
