#include "game/display/SceneView.h"

#include "game/display/ObjectBounds.h"
#include "game/display/ObjectHit.h"
#include "game/display/SceneGeometry.h"
#include "game/display/SceneWindow.h"
#include "game/display/pictures/JpegCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLTexture>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace zorbel::display {

const std::array<SceneView::ImageTexture, 5> SceneView::kImageTextures{{
    {kStoneTexture, "texturmondstein.jpg"},
    {kPlainTexture, "textur_simpel.jpg"},
    {kOneColourTexture, "textureinfarbig.jpg"},
    {kFloorTexture1, "fliese1.jpg"},
    {kFloorTexture2, "fliese2.jpg"},
}};

const QString SceneView::kGraphicsErrorMessage =
    QStringLiteral("konnte kein 3D-Device erzeugen. Bitte installieren Sie für Ihre Grafikkarte "
                   "einen OpenGL-Treiber ab Version 2.1 (zum Beispiel Mesa).");

namespace {

constexpr float kNearPlane = 1;
constexpr float kFarPlane = 400000;
constexpr glm::vec3 kCameraTarget{0, 0, 200};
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

SceneView::SceneView(QWidget* host)
    : QWidget(host)
    , textureFolder_(QCoreApplication::applicationDirPath())
    , tileVertices_(kTileSlots * kVerticesPerTile)
    , objectVertices_(kObjectVertexCapacity) {
    QSurfaceFormat surface = QSurfaceFormat::defaultFormat();
    surface.setVersion(2, 1);
    surface.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Depth and stencil live in the off-screen buffers; the window only shows finished frames.
    surface.setDepthBufferSize(0);
    surface.setStencilBufferSize(0);
    window_ = new SceneWindow(*this);
    window_->setFormat(surface);
    window_->setExposeHandler([this] {
        presentedSize_ = QSize();
        requestFrame();
        tick();
    });
    windowContainer_ = QWidget::createWindowContainer(window_, this);
    windowContainer_->setFocusPolicy(Qt::NoFocus);
    frameErrorHandler_ = [this](const QString& message) {
        QMessageBox::critical(this, QStringLiteral("Fehler"), message);
    };
    frameTimer_.setInterval(kFrameInterval);
    connect(&frameTimer_, &QTimer::timeout, this, &SceneView::tick);
    resetDeviceValues();
    updateView();
}

SceneView::~SceneView() {
    if (gl_ && makeContextCurrent()) {
        releaseDeviceResources();
        context_->doneCurrent();
    }
}

void SceneView::setFrameErrorHandler(FrameErrorHandler handler) {
    frameErrorHandler_ = std::move(handler);
}

void SceneView::setTextureFolder(const QString& folder) {
    textureFolder_ = folder;
}

// --- Life cycle -------------------------------------------------------------------------------

void SceneView::resetDeviceValues() {
    frameWanted_ = true;
    lightsReady_ = false;
    fieldOfView_ = kStoredPi / 4;
    eyeZBase_ = -1200;
    objects_.clear();
    vertexCount_ = 0;
    verticesChanged = false;
}

void SceneView::init() {
    resetDeviceValues();
    eyeX_ = 0;
    eyeY_ = 700;
    distance_ = 0;
    lightY_ = 800;
    diffuse_ = ambient_ = specular_ = emissive_ = 0;
    intensity_ = 1.0;
    amount_ = 0;
    power_ = 0;
    loadImageTextures();
    if (!createContext()) {
        reportDeviceFailure();
        return;
    }
    updateView();
    startFrameTimer();
    tick();
}

void SceneView::reinit() {
    resetDeviceValues();
    for (int slot = 0; slot <= kBoardPieces; ++slot) {
        textureImages_[kFirstBoardTexture + slot] = QImage();
    }
    loadImageTextures();
    if (!gl_) {
        if (!createContext()) {
            reportDeviceFailure();
        }
        updateView();
        return;
    }
    if (!makeContextCurrent()) {
        reportDeviceFailure();
        return;
    }
    releaseDeviceResources();
    if (!createDeviceResources()) {
        reportDeviceFailure();
        return;
    }
    updateView();
}

// A view out of sight draws nothing; the frame it wants follows when it is shown again.
void SceneView::tick() {
    if (deviceFailed_ || !frameWanted() || !gl_ || !window_->isExposed() || !makeContextCurrent()) {
        return;
    }
    renderFrame();
    present();
}

void SceneView::makeCurrent() {
    makeContextCurrent();
}

void SceneView::doneCurrent() {
    if (context_) {
        context_->doneCurrent();
    }
}

QImage SceneView::grabFramebuffer() {
    if (deviceFailed_ || !gl_ || !makeContextCurrent()) {
        return {};
    }
    renderFrame();
    present();
    return buffers_.frameImage();
}

void SceneView::setFrameCache(bool on) {
    frameCache_ = on;
    stillValid_ = false;
    requestFrame();
}

void SceneView::startFrameTimer() {
    frameTimer_.start();
}

void SceneView::stopFrameTimer() {
    frameTimer_.stop();
}

// The context draws off-screen until the window is shown, and into the window's surface after.
bool SceneView::createContext() {
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(window_->requestedFormat());
    if (!context_->create()) {
        context_.reset();
        return false;
    }
    offscreen_ = std::make_unique<QOffscreenSurface>();
    offscreen_->setFormat(context_->format());
    offscreen_->create();
    if (!context_->makeCurrent(offscreen_.get()) || !createDeviceResources()) {
        context_.reset();
        return false;
    }
    return true;
}

bool SceneView::makeContextCurrent() {
    if (!context_) {
        return false;
    }
    if (window_->isExposed()) {
        return context_->makeCurrent(window_);
    }
    return context_->makeCurrent(offscreen_.get());
}

void SceneView::reportDeviceFailure() {
    if (deviceFailed_)
        return;
    deviceFailed_ = true;
    frameTimer_.stop();
    emit graphicsFailed(kGraphicsErrorMessage);
}

// Frames are drawn off-screen: without framebuffer objects and their copies the view cannot work.
bool SceneView::createDeviceResources() {
    gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context_.get());
    if (!gl_ || !gl_->initializeOpenGLFunctions() ||
        !QOpenGLFramebufferObject::hasOpenGLFramebufferObjects() ||
        !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        gl_ = nullptr;
        return false;
    }
    bgraColours_ = context_->hasExtension("GL_ARB_vertex_array_bgra") ||
                   context_->hasExtension("GL_EXT_vertex_array_bgra");
    const QByteArray renderer(reinterpret_cast<const char*>(gl_->glGetString(GL_RENDERER)));
    keepsBackBuffer_ = QGuiApplication::platformName() == QLatin1String("xcb") &&
                       (renderer.contains("llvmpipe") || renderer.contains("softpipe"));
    presentedSize_ = QSize();
    lightsReady_ = false;
    gl_->glEnable(GL_LIGHTING);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glEnable(GL_DEPTH_TEST);
    gl_->glDepthFunc(GL_LEQUAL);
    gl_->glEnable(GL_TEXTURE_2D);
    gl_->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl_->glEnableClientState(GL_VERTEX_ARRAY);
    gl_->glEnableClientState(GL_NORMAL_ARRAY);
    gl_->glEnableClientState(GL_COLOR_ARRAY);
    gl_->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    texturePending_.fill(true);
    uploadPendingTextures();

    gl_->glGenBuffers(1, &tileBuffer_);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, tileBuffer_);
    gl_->glBufferData(GL_ARRAY_BUFFER, kTileSlots * kVerticesPerTile * sizeof(SceneVertex), nullptr,
                      GL_STREAM_DRAW);
    gl_->glGenBuffers(1, &objectBuffer_);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, objectBuffer_);
    gl_->glBufferData(GL_ARRAY_BUFFER, kObjectVertexCapacity * sizeof(SceneVertex), nullptr,
                      GL_DYNAMIC_DRAW);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Objects built before the device existed still have to reach their buffer.
    verticesChanged = verticesChanged || vertexCount_ > 0;
    return true;
}

void SceneView::releaseDeviceResources() {
    for (auto& texture : textures_) {
        texture.reset();
    }
    gl_->glDeleteBuffers(1, &tileBuffer_);
    gl_->glDeleteBuffers(1, &objectBuffer_);
    tileBuffer_ = objectBuffer_ = 0;
    buffers_.release();
    stillValid_ = false;
}

// --- Textures ---------------------------------------------------------------------------------

void SceneView::loadImageTextures() {
    for (const auto& [index, fileName] : kImageTextures) {
        // A missing or broken file leaves the texture empty; shapes using it are drawn plain.
        auto image =
            pictures::loadJpegFile(QDir(textureFolder_).filePath(QString::fromLatin1(fileName)));
        textureImages_[index] = image ? *image : QImage();
        texturePending_[index] = true;
    }
}

void SceneView::setBoardTexture(const QImage& picture) {
    constexpr int kPieceSide = 128;
    constexpr int kPiecesPerRow = 8;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < kPiecesPerRow; ++row) {
        for (int column = 0; column < kPiecesPerRow; ++column) {
            const int index = kFirstBoardTexture + kPiecesPerRow * row + column + 1;
            textureImages_[index] =
                source.copy(kPieceSide * column, kPieceSide * row, kPieceSide, kPieceSide);
            texturePending_[index] = true;
        }
    }
    requestFrame();
}

std::unique_ptr<QOpenGLTexture> SceneView::textureFromBitmap(const QImage& bitmap) {
    auto texture = std::make_unique<QOpenGLTexture>(bitmap.convertToFormat(QImage::Format_RGB32),
                                                    QOpenGLTexture::GenerateMipMaps);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    // Blending two mip levels costs a software rasteriser a good part of the frame and shows no
    // difference at the scene's distances.
    texture->setMinMagFilters(QOpenGLTexture::LinearMipMapNearest, QOpenGLTexture::Linear);
    return texture;
}

// Returns whether any texture changed.
bool SceneView::uploadPendingTextures() {
    bool uploaded = false;
    for (int index = 0; index < kTextureCount; ++index) {
        if (!texturePending_[index]) {
            continue;
        }
        uploaded = true;
        texturePending_[index] = false;
        textures_[index].reset();
        if (!textureImages_[index].isNull()) {
            textures_[index] = textureFromBitmap(textureImages_[index]);
        }
        textureImages_[index] = QImage();
    }
    return uploaded;
}

// Unknown indices and missing files bind nothing: the shape is drawn untextured.
void SceneView::bindTexture(int index) {
    const bool known = index >= 0 && index < kTextureCount && textures_[index];
    const GLuint id = known ? textures_[index]->textureId() : 0;
    if (id != boundTexture_) {
        gl_->glBindTexture(GL_TEXTURE_2D, id);
        boundTexture_ = id;
    }
}

// --- Camera and lights ------------------------------------------------------------------------

void SceneView::setEyeX(float x) {
    eyeX_ = x;
    requestFrame();
}

void SceneView::setEyeY(float y) {
    eyeY_ = y;
    requestFrame();
}

void SceneView::setDistance(std::int32_t distance) {
    distance_ = distance;
    requestFrame();
}

glm::vec3 SceneView::eyePosition() const {
    return {eyeX_, eyeY_, eyeZBase_ - static_cast<float>(distance_)};
}

// Lights, material and render states are set again with the next frame.
template <typename T> void SceneView::changeLight(T& setting, T value) {
    setting = value;
    lightsReady_ = false;
    requestFrame();
}

void SceneView::setLightY(float y) {
    changeLight(lightY_, y);
}

void SceneView::setDiffuse(double factor) {
    changeLight(diffuse_, factor);
}

void SceneView::setAmbient(double factor) {
    changeLight(ambient_, factor);
}

void SceneView::setSpecular(double factor) {
    changeLight(specular_, factor);
}

void SceneView::setEmissive(double factor) {
    changeLight(emissive_, factor);
}

void SceneView::setLightIntensity(double value) {
    changeLight(intensity_, value);
}

void SceneView::setLightAmount(float value) {
    changeLight(amount_, value);
}

void SceneView::setPower(double value) {
    changeLight(power_, value);
}

void SceneView::updateView() {
    view_ = glm::lookAtLH(eyePosition(), kCameraTarget, glm::vec3(0, 1, 0));
}

float SceneView::aspect() const {
    return static_cast<float>(std::max(width(), 1)) / static_cast<float>(std::max(height(), 1));
}

std::optional<float> SceneView::depthAt(const SceneObject& object, QPoint window) const {
    if (!object.visible) {
        return std::nullopt;
    }
    // The pixel's centre, as the rasteriser samples it.
    return nearestHit(&objectVertices_[object.first], object.count, object.kind, pickingTransform(),
                      size(), QPointF(window) + QPointF(0.5, 0.5));
}

void SceneView::setHighlighted(SceneObject& object, bool on) {
    if (object.highlighted != on) {
        object.highlighted = on;
        requestFrame();
    }
}

// Depth from 0 to 1, as Direct3D projects.
glm::mat4 SceneView::pickingTransform() const {
    return glm::perspectiveLH_ZO(fieldOfView_, aspect(), kNearPlane, kFarPlane) * view_;
}

QPoint SceneView::projectPoint(glm::vec3 point) const {
    const glm::vec4 clip = pickingTransform() * glm::vec4(point, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (!(ndc.z < 1.0f)) {
        return {-1, -1};
    }
    const double x = (1.0 + ndc.x) * width() / 2.0;
    const double y = (1.0 - ndc.y) * height() / 2.0;
    return {static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}

// --- Frame ------------------------------------------------------------------------------------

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

glm::mat4 SceneView::projection() const {
    return glm::perspectiveLH_NO(fieldOfView_, aspect(), kNearPlane, kFarPlane);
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
    const auto tiles = tileVertices_.begin();
    const auto tilesEnd = tiles + (lastTile_ + 1) * kVerticesPerTile;
    if (!std::equal(tiles, tilesEnd, stillTiles_.begin(), stillTiles_.end(),
                    [](const SceneVertex& a, const SceneVertex& b) {
                        return std::memcmp(&a, &b, sizeof a) == 0;
                    })) {
        stillTiles_.assign(tiles, tilesEnd);
        stillChanged = true;
    }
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
    bool uploaded =
        uploadBuffer(tileBuffer_, tileVertices_.data(), (lastTile_ + 1) * kVerticesPerTile);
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
