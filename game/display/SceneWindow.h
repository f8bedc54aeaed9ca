#pragma once

#include <QWindow>
#include <functional>

class QWidget;

namespace zorbel::display {

// The native OpenGL surface the 3D view shows its frames in. A widget that renders into a texture
// makes the toolkit compose the whole top-level window for every frame, which costs a software
// rasteriser more than the scene itself; a native child window only takes the finished frame.
// It never takes the keyboard focus, and its mouse events go to the widget that holds it, so that
// they reach event filters and handlers as the widget's own.
class SceneWindow : public QWindow {
    Q_OBJECT

public:
    explicit SceneWindow(QWidget& owner);

    // Called when the window shows (again) and wants a picture.
    void setExposeHandler(std::function<void()> handler);

protected:
    void exposeEvent(QExposeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget& owner_;
    std::function<void()> exposeHandler_;
};

} // namespace zorbel::display
