/*
 * Manages the pair of off-screen buffers behind a view that redraws only what moves. ensureSize
 * has to come before binding, copying or presenting, which use the buffers without checking for
 * them; when it returns true, the still scene must be drawn again before it is copied.
 */
#include "game/display/FrameBuffers.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

namespace zorbel::display {

namespace {

// The stencil is never written, but copying depth without it would take a software rasteriser
// a drawing pass instead of a plain copy.
constexpr GLbitfield kCopiedBuffers =
    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

std::unique_ptr<QOpenGLFramebufferObject> makeBuffer(QSize pixels) {
    return std::make_unique<QOpenGLFramebufferObject>(
        pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
}

} // namespace

// Defined here because the header only declares the buffer type, and unique_ptr needs it complete
// to delete it.
FrameBuffers::FrameBuffers() = default;
FrameBuffers::~FrameBuffers() = default;

bool FrameBuffers::ensureSize(QSize pixels) {
    // Also false after release, so the buffers are then made anew even at the same size.
    if (still_ && frame_ && size_ == pixels) {
        return false;
    }
    size_ = pixels;
    still_ = makeBuffer(pixels);
    frame_ = makeBuffer(pixels);
    return true;
}

void FrameBuffers::release() {
    still_.reset();
    frame_.reset();
    size_ = QSize();
}

void FrameBuffers::bindStill() {
    still_->bind();
}

void FrameBuffers::bindFrame() {
    frame_->bind();
}

// Both buffers have one format and size, so the copy is exact.
void FrameBuffers::copyStillToFrame(const QRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    // The target comes first, the source second. Depth is copied too, so that still objects can
    // hide what is drawn afterwards.
    QOpenGLFramebufferObject::blitFramebuffer(frame_.get(), rect, still_.get(), rect,
                                              kCopiedBuffers, GL_NEAREST);
}

void FrameBuffers::presentFrame(unsigned targetFramebuffer, QSize targetPixels, const QRect& rect) {
    const QRect area = rect & QRect(QPoint(0, 0), size_.boundedTo(targetPixels));
    QOpenGLExtraFunctions* gl = QOpenGLContext::currentContext()->extraFunctions();
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_->handle());
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer);
    if (!area.isEmpty()) {
        // The blit wants the edge past the last pixel, whereas QRect::right() is one less: x 10
        // and width 5 give 15, not 14.
        const int x1 = area.x() + area.width();
        const int y1 = area.y() + area.height();
        gl->glBlitFramebuffer(area.x(), area.y(), x1, y1, area.x(), area.y(), x1, y1,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Leaves the target bound for both reading and drawing, even when nothing was copied.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
}

QImage FrameBuffers::frameImage() {
    return frame_ ? frame_->toImage() : QImage();
}

} // namespace zorbel::display
