#include "game/display/SceneGeometry.h"
#include "game/display/SceneView.h"
#include "game/display/SceneWindow.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace zorbel::display {

namespace {

constexpr int kLightCount = 3;
constexpr float kLightX[kLightCount] = {-1600, 1600, 0};
constexpr float kLightZ = 1600;
constexpr float kMaterialPower = 15.0f;
constexpr float kSceneAmbient = 0x66 / 255.0f;
constexpr GLenum kBgra = 0x80E1; // GL_BGRA as a vertex colour size (ARB_vertex_array_bgra)

// The order a vertex colour's bytes need when the driver cannot read BGRA vertex colours.
std::uint32_t swapRedAndBlue(std::uint32_t argb) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

} // namespace

void SceneView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    windowContainer_->setGeometry(rect());
    requestFrame();
}

void SceneView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    requestFrame();
}

void SceneView::paintEvent(QPaintEvent*) {
    if (gl_ && makeContextCurrent()) {
        QPainter(this).drawImage(rect(), buffers_.frameImage());
    }
}

QSize SceneView::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return {std::max(1, static_cast<int>(width() * ratio)),
            std::max(1, static_cast<int>(height() * ratio))};
}

void SceneView::renderFrame() {
    if (!gl_ || deviceFailed_) {
        return;
    }
    // Cleared first: a change made while this frame is drawn asks for the next one.
    frameWanted_ = false;
    ++frameCount_;
    bool stillChanged = uploadPendingTextures();
    boundTexture_ = kNoTexture;
    stillChanged = buffers_.ensureSize(pixelSize()) || stillChanged;
    gl_->glViewport(0, 0, buffers_.size().width(), buffers_.size().height());

    updateView();
    const glm::mat4 frameProjection = projection();
    gl_->glMatrixMode(GL_PROJECTION);
    gl_->glLoadMatrixf(glm::value_ptr(frameProjection));
    gl_->glMatrixMode(GL_MODELVIEW);
    gl_->glLoadMatrixf(glm::value_ptr(view_));
    stillChanged = stillChanged || view_ != stillView_ || frameProjection != stillProjection_;
    stillView_ = view_;
    stillProjection_ = frameProjection;

    if (!lightsReady_) {
        setLightsAndStates();
        lightsReady_ = true;
        stillChanged = true;
    }
    placeLights();

    if (!uploadVertices()) {
        // The frame is lost; the next tick tries again.
        requestFrame();
        reportFrameError(QStringLiteral("vertexbuffer lock failed!"));
        return;
    }
    stillChanged = std::exchange(tilesChanged_, false) || stillChanged;
    if (frameCache_) {
        drawCachedScene(stillChanged);
    } else {
        drawWholeScene();
    }
    noteFrameDrawn();
}

// The scene's colours carry alpha 0 as in Direct3D; the frame is made opaque and stays so.
void SceneView::clearTarget() {
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl_->glClearColor(0, 0, 0, 1);
    gl_->glClearDepth(1.0);
    gl_->glClearStencil(0);
    gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void SceneView::drawWholeScene() {
    stillValid_ = false;
    unpresentedArea_ = QRect(QPoint(0, 0), buffers_.size());
    buffers_.bindFrame();
    clearTarget();
    drawTiles();
    drawObjects(Subset::All);
    drawHighlights();
}

void SceneView::drawStillScene() {
    buffers_.bindStill();
    clearTarget();
    drawTiles();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i].inStillScene = !onTop_[i];
    }
    drawObjects(Subset::Still);
    stillValid_ = true;
    ++stillFrameCount_;
}

// The still scene is drawn again when something in it changed, or when an object came to rest
// and can join it. Otherwise the frame only gets back the still scene where the objects on top
// were last time, and the objects on top are drawn again.
void SceneView::drawCachedScene(bool stillChanged) {
    chooseObjectsOnTop();
    bool membersChanged = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        membersChanged = membersChanged || objects_[i].inStillScene == onTop_[i];
    }
    if (stillChanged || membersChanged || !stillValid_) {
        drawStillScene();
        movingArea_ = QRect(QPoint(0, 0), buffers_.size());
    }
    buffers_.copyStillToFrame(movingArea_);
    unpresentedArea_ |= movingArea_;
    buffers_.bindFrame();
    gl_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    drawObjects(Subset::Moving);
    drawHighlights();
    movingArea_ = QRect();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (onTop_[i]) {
            movingArea_ |= bounds_[i].screen;
        }
    }
    unpresentedArea_ |= movingArea_;
}

// On top of the still scene go the objects that moved lately, and every later object that might
// meet one of those at the same depth: there the whole scene lets the later one win, so it has to
// be drawn later here too.
void SceneView::chooseObjectsOnTop() {
    const std::size_t count = objects_.size();
    onTop_.assign(count, false);
    bounds_.assign(count, ObjectBounds{});
    bool anyMoving = false;
    for (std::size_t i = 0; i < count; ++i) {
        onTop_[i] = objects_[i].visible && (isMoving(objects_[i]) || objects_[i].highlighted);
        anyMoving = anyMoving || onTop_[i];
    }
    if (!anyMoving) {
        return;
    }
    const glm::mat4 transform = stillProjection_ * view_;
    for (std::size_t i = 0; i < count; ++i) {
        const SceneObject& object = objects_[i];
        if (object.visible) {
            bounds_[i] =
                boundsOf(&objectVertices_[object.first], object.count, transform, buffers_.size());
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!onTop_[i] || bounds_[i].isEmpty()) {
            continue;
        }
        for (std::size_t later = i + 1; later < count; ++later) {
            onTop_[later] = onTop_[later] || bounds_[i].mayMeet(bounds_[later]);
        }
    }
}

void SceneView::noteFrameDrawn() {
    for (SceneObject& object : objects_) {
        object.framesAtRest = std::min(object.framesAtRest + 1, kRestFrames);
    }
}

// A software rasteriser on X11 copies the back buffer into the window and keeps it: only what
// changed since the last frame needs to reach it. Other drivers may hand out another buffer after
// every swap and get the whole frame.
void SceneView::present() {
    if (!window_->isExposed() || QOpenGLContext::currentContext() != context_.get() ||
        context_->surface() != window_) {
        return;
    }
    const qreal ratio = window_->devicePixelRatio();
    const QSize target(static_cast<int>(window_->width() * ratio),
                       static_cast<int>(window_->height() * ratio));
    if (!keepsBackBuffer_ || target != presentedSize_) {
        unpresentedArea_ = QRect(QPoint(0, 0), target);
    }
    buffers_.presentFrame(context_->defaultFramebufferObject(), target, unpresentedArea_);
    context_->swapBuffers(window_);
    presentedSize_ = target;
    unpresentedArea_ = QRect();
}

void SceneView::reportFrameError(const QString& message) {
    if (reportingFrameError_) {
        return;
    }
    reportingFrameError_ = true;
    frameErrorHandler_(message);
    reportingFrameError_ = false;
}

void SceneView::setLightsAndStates() {
    const auto grey = [](double factor, float alpha) {
        const float f = static_cast<float>(factor);
        return std::array<float, 4>{f, f, f, alpha};
    };
    const auto diffuse = grey(diffuse_, 0);
    const auto ambient = grey(ambient_, 0);
    const auto specular = grey(specular_, 0);
    const auto emissive = grey(emissive_, 0);
    // OpenGL measures the cone from its axis: half of the full cone angle.
    const float outerCone = glm::degrees(kStoredPi / 4) / 2;
    for (int i = 0; i < kLightCount; ++i) {
        const GLenum light = GL_LIGHT0 + i;
        gl_->glLightfv(light, GL_DIFFUSE, diffuse.data());
        gl_->glLightfv(light, GL_SPECULAR, specular.data());
        gl_->glLightfv(light, GL_AMBIENT, ambient.data());
        gl_->glLightf(light, GL_SPOT_CUTOFF, outerCone);
        gl_->glLightf(light, GL_SPOT_EXPONENT, 1.0f);
        gl_->glLightf(light, GL_CONSTANT_ATTENUATION, 1);
        gl_->glLightf(light, GL_LINEAR_ATTENUATION, 0);
        gl_->glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
        gl_->glEnable(light);
    }
    gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse.data());
    gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
    gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular.data());
    gl_->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive.data());
    gl_->glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, kMaterialPower);

    const std::array<float, 4> sceneAmbient{kSceneAmbient, kSceneAmbient, kSceneAmbient, 1};
    gl_->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient.data());
    gl_->glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    gl_->glEnable(GL_LIGHTING);
    gl_->glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    gl_->glEnable(GL_COLOR_MATERIAL);
    // Counter-clockwise triangles on screen are the back faces.
    gl_->glFrontFace(GL_CW);
    gl_->glCullFace(GL_BACK);
    gl_->glEnable(GL_CULL_FACE);
    gl_->glEnable(GL_STENCIL_TEST);
    gl_->glStencilFunc(GL_ALWAYS, 0, 0xFF);
    gl_->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl_->glDisable(GL_BLEND);
}

// Light positions are given in world space, so they go in after the view matrix of the frame. The
// lights have no direction of their own; they look at the middle of the board.
void SceneView::placeLights() {
    for (int i = 0; i < kLightCount; ++i) {
        const GLenum light = GL_LIGHT0 + i;
        const std::array<float, 4> position{kLightX[i], lightY_, kLightZ, 1};
        const glm::vec3 direction = glm::normalize(-glm::vec3(kLightX[i], lightY_, kLightZ));
        gl_->glLightfv(light, GL_POSITION, position.data());
        gl_->glLightfv(light, GL_SPOT_DIRECTION, glm::value_ptr(direction));
    }
}

bool SceneView::uploadBuffer(unsigned buffer, const SceneVertex* source, int count) {
    const auto bytes =
        static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(SceneVertex));
    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Fresh storage first: the driver need not wait for frames still reading the old vertices.
    gl_->glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    auto* target = static_cast<SceneVertex*>(gl_->glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    if (!target) {
        return false;
    }
    std::memcpy(target, source, static_cast<std::size_t>(bytes));
    if (!bgraColours_) {
        for (int i = 0; i < count; ++i) {
            target[i].colour = swapRedAndBlue(source[i].colour);
        }
    }
    return gl_->glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
}

bool SceneView::uploadVertices() {
    bool uploaded = !tilesChanged_ || uploadBuffer(tileBuffer_, tileVertices_.data(),
                                                   (lastTile_ + 1) * kVerticesPerTile);
    if (uploaded && verticesChanged) {
        if (vertexCount_ >= 1) {
            uploaded = uploadBuffer(objectBuffer_, objectVertices_.data(), vertexCount_);
        }
        verticesChanged = !uploaded;
    }
    gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    return uploaded;
}

void SceneView::useVertexBuffer(unsigned buffer) {
    const auto offset = [](std::size_t bytes) {
        return reinterpret_cast<const void*>(bytes);
    };
    constexpr int kStride = sizeof(SceneVertex);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    gl_->glVertexPointer(3, GL_FLOAT, kStride, offset(offsetof(SceneVertex, x)));
    gl_->glNormalPointer(GL_FLOAT, kStride, offset(offsetof(SceneVertex, nx)));
    gl_->glColorPointer(bgraColours_ ? kBgra : 4, GL_UNSIGNED_BYTE, kStride,
                        offset(offsetof(SceneVertex, colour)));
    gl_->glTexCoordPointer(2, GL_FLOAT, kStride, offset(offsetof(SceneVertex, u)));
}

void SceneView::drawTiles() {
    constexpr int kStoneTile = kBoardPieces + 1;
    useVertexBuffer(tileBuffer_);
    for (int slot = 0; slot <= lastTile_; ++slot) {
        if (slot <= kBoardPieces) {
            bindTexture(kFirstBoardTexture + slot);
        } else if (slot == kStoneTile) {
            bindTexture(kStoneTexture);
        }
        gl_->glDrawArrays(GL_TRIANGLE_STRIP, slot * kVerticesPerTile, kVerticesPerTile);
    }
}

// An object without a texture of its own takes the one the object drawn before it in the whole
// scene left bound, also when only a part of the scene is drawn.
void SceneView::drawObjects(Subset subset) {
    int texture = kPlainTexture;
    useVertexBuffer(objectBuffer_);
    for (const SceneObject& object : objects_) {
        if (!object.visible) {
            continue;
        }
        if (object.texture != -1) {
            texture = object.texture;
        }
        if ((subset == Subset::Still && !object.inStillScene) ||
            (subset == Subset::Moving && object.inStillScene)) {
            continue;
        }
        bindTexture(texture);
        drawObject(object);
    }
    gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneView::drawObject(const SceneObject& object) {
    switch (object.kind) {
    case PrimitiveKind::Strip:
        gl_->glDrawArrays(GL_TRIANGLE_STRIP, object.first, object.count);
        break;
    case PrimitiveKind::Fan:
        gl_->glDrawArrays(GL_TRIANGLE_FAN, object.first, object.count);
        break;
    case PrimitiveKind::List:
        // Whole triangles only: never read past the object's own vertices.
        gl_->glDrawArrays(GL_TRIANGLES, object.first, object.count - object.count % 3);
        break;
    }
}

// Unlit and untextured, over whatever the frame shows of the object.
void SceneView::drawHighlights() {
    constexpr float kLineWidth = 2;
    const auto shown = [](const SceneObject& object) {
        return object.visible && object.highlighted;
    };
    if (std::none_of(objects_.begin(), objects_.end(), shown)) {
        return;
    }
    useVertexBuffer(objectBuffer_);
    gl_->glDisable(GL_LIGHTING);
    gl_->glDisable(GL_TEXTURE_2D);
    gl_->glDisableClientState(GL_COLOR_ARRAY);
    gl_->glColor4f(1, 1, 1, 1);
    gl_->glLineWidth(kLineWidth);
    gl_->glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const SceneObject& object : objects_) {
        if (shown(object)) {
            drawObject(object);
        }
    }
    gl_->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl_->glLineWidth(1);
    gl_->glEnableClientState(GL_COLOR_ARRAY);
    gl_->glEnable(GL_TEXTURE_2D);
    gl_->glEnable(GL_LIGHTING);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace zorbel::display
