#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <memory>

class QOpenGLFramebufferObject;

namespace zorbel::display {

// Two off-screen buffers of the view's size, each with colour, depth and stencil: the still
// scene, drawn only when something in it changes, and the frame, which is a copy of the still
// scene with what moves drawn on top. Rectangles are in OpenGL's pixels (origin bottom left).
// Everything needs the view's OpenGL context to be current.
class FrameBuffers {
public:
    FrameBuffers();
    ~FrameBuffers();

    // True when the buffers had to be made anew: their content is undefined then.
    bool ensureSize(QSize pixels);
    QSize size() const { return size_; }
    void release();

    void bindStill();
    void bindFrame();
    // Colour, depth and stencil of the still scene into the frame.
    void copyStillToFrame(const QRect& rect);
    // The frame's colour in that rectangle into the framebuffer of the surface that is current,
    // which has the frame's size.
    void presentFrame(unsigned targetFramebuffer, QSize targetPixels, const QRect& rect);
    QImage frameImage();

private:
    QSize size_;
    std::unique_ptr<QOpenGLFramebufferObject> still_;
    std::unique_ptr<QOpenGLFramebufferObject> frame_;
};

} // namespace zorbel::display
