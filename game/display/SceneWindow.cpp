/*
 * Provides a native window that passes mouse events on to its owner widget and asks for a picture
 * through a handler when it is exposed. The owner is held by reference and must outlive the
 * window's events.
 */
#include "game/display/SceneWindow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace zorbel::display {

SceneWindow::SceneWindow(QWidget& owner)
    : owner_(owner) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

void SceneWindow::setExposeHandler(std::function<void()> handler) {
    exposeHandler_ = std::move(handler);
}

void SceneWindow::exposeEvent(QExposeEvent*) {
    // Qt also sends this event when the window stops being exposed; no picture is wanted then.
    if (isExposed() && exposeHandler_) {
        exposeHandler_();
    }
}

// The window fills its owner, so window and widget coordinates are the same.
bool SceneWindow::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QMouseEvent copy(mouse->type(), mouse->position(), mouse->scenePosition(),
                         mouse->globalPosition(), mouse->button(), mouse->buttons(),
                         mouse->modifiers(), mouse->pointingDevice());
        // Delivered before the call returns, so the owner's verdict can be copied back.
        QCoreApplication::sendEvent(&owner_, &copy);
        event->setAccepted(copy.isAccepted());
        return true;
    }
    default:
        // Expose events must get through here, as QWindow::event calls exposeEvent.
        return QWindow::event(event);
    }
}

} // namespace zorbel::display
