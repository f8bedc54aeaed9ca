/*
 * Sets up the window, the OpenGL context and the device resources of the view, runs its life cycle
 * and manages its textures. The constructor makes no context; init() does, and from then on a
 * timer calls tick(), which draws and presents a frame when one is wanted. gl_ is null until the
 * device resources exist, and deviceFailed_ turns drawing off. Texture pictures are stored and
 * marked pending without touching OpenGL, then uploaded when the resources are created or the next
 * frame is drawn. Code that calls OpenGL needs the view's context to be current.
 */
#include "game/display/SceneView.h"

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

SceneView::SceneView(QWidget* host)
    : QWidget(host)
    , textureFolder_(QCoreApplication::applicationDirPath())
    , tileVertices_(kTileSlots * kVerticesPerTile)
    , objectVertices_(kObjectVertexCapacity) {
    QSurfaceFormat surface = QSurfaceFormat::defaultFormat();
    surface.setVersion(2, 1);
    // The lighting, matrix and client array calls used for drawing belong to fixed-function
    // OpenGL, which a core profile lacks.
    surface.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Depth and stencil live in the off-screen buffers; the window only shows finished frames.
    surface.setDepthBufferSize(0);
    surface.setStencilBufferSize(0);
    window_ = new SceneWindow(*this);
    window_->setFormat(surface);
    // An exposed window may have lost its contents. The empty size differs from the window's real
    // one, so present() sends the whole frame instead of only the changed area.
    window_->setExposeHandler([this] {
        presentedSize_ = QSize();
        requestFrame();
        tick();
    });
    windowContainer_ = QWidget::createWindowContainer(window_, this);
    windowContainer_->setFocusPolicy(Qt::NoFocus);
    // The default handler runs a nested event loop in which the frame timer goes on ticking;
    // reportFrameError() ignores further errors until the box is closed.
    frameErrorHandler_ = [this](const QString& message) {
        QMessageBox::critical(this, QStringLiteral("Fehler"), message);
    };
    frameTimer_.setInterval(kFrameInterval);
    connect(&frameTimer_, &QTimer::timeout, this, &SceneView::tick);
    resetDeviceValues();
    updateView();
}

// Textures and buffers have to be deleted while their context is current, so this cannot be left
// to the members' own destructors.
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
    // The objects index into the vertex array by position, so the list and the vertex count are
    // reset together. The array keeps its size, and the tiles stay as they are.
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
    // Loaded before the context is made, because createDeviceResources() uploads whatever pictures
    // are there.
    loadImageTextures();
    if (!createContext()) {
        reportDeviceFailure();
        return;
    }
    updateView();
    startFrameTimer();
    tick();
}

// Starts over with no objects and fresh device resources, but keeps the eye position, the light
// settings and the tiles. The board pieces stay untextured until setBoardTexture() is called
// again.
void SceneView::reinit() {
    resetDeviceValues();
    // Clears indices 3 to 67. Index 3 is also one of the image files, so loadImageTextures() has
    // to run after this loop.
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
    // The old buffers must go first, since creating the new ones overwrites their names.
    releaseDeviceResources();
    if (!createDeviceResources()) {
        reportDeviceFailure();
        return;
    }
    updateView();
}

// A view out of sight draws nothing; the frame it wants follows when it is shown again.
void SceneView::tick() {
    // The context switch is tested last, so a tick with nothing to draw does not pay for it.
    if (deviceFailed_ || !frameWanted() || !gl_ || !window_->isExposed() || !makeContextCurrent()) {
        return;
    }
    renderFrame();
    present();
}

QImage SceneView::grabFramebuffer() {
    if (deviceFailed_ || !gl_ || !makeContextCurrent()) {
        return {};
    }
    renderFrame();
    // renderFrame() has cleared the request for a frame, so a later tick would not show this one.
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
    // createDeviceResources() sets gl_ back to null when it fails, so gl_ does not outlast the
    // context dropped here.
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
    // Set before the signal goes out, so a slot that calls back into the view finds drawing
    // already off. It also limits the signal to one emission.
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
    // Colours are packed as ARGB. Without either extension uploadBuffer() swaps red and blue,
    // turning 0xFFFF8000 into 0xFF0080FF.
    bgraColours_ = context_->hasExtension("GL_ARB_vertex_array_bgra") ||
                   context_->hasExtension("GL_EXT_vertex_array_bgra");
    const QByteArray renderer(reinterpret_cast<const char*>(gl_->glGetString(GL_RENDERER)));
    keepsBackBuffer_ = QGuiApplication::platformName() == QLatin1String("xcb") &&
                       (renderer.contains("llvmpipe") || renderer.contains("softpipe"));
    presentedSize_ = QSize();
    // A new context starts with default light states, so the next frame has to set them all.
    lightsReady_ = false;
    gl_->glEnable(GL_LIGHTING);
    gl_->glDisable(GL_CULL_FACE);
    gl_->glEnable(GL_DEPTH_TEST);
    // At equal depth the object drawn later wins. chooseObjectsOnTop() relies on this rule to make
    // cached and whole frames look the same.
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
    // The new buffer is empty, so the tiles must be uploaded even if they have not changed.
    tilesChanged_ = true;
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

// Needs gl_ and a current context; both callers check for them first.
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
        // Marked even when loading failed, so that the upload removes the texture of an earlier
        // picture.
        texturePending_[index] = true;
    }
}

void SceneView::setBoardTexture(const QImage& picture) {
    constexpr int kPieceSide = 128;
    constexpr int kPiecesPerRow = 8;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < kPiecesPerRow; ++row) {
        for (int column = 0; column < kPiecesPerRow; ++column) {
            // Row 2, column 5 gives 3 + 16 + 5 + 1 = 25. The pieces fill indices 4 to 67 and leave
            // board slot 0 at index 3 alone.
            const int index = kFirstBoardTexture + kPiecesPerRow * row + column + 1;
            // A smaller picture still yields full-sized pieces, as QImage::copy fills the area
            // outside it with black.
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
    // With repeating coordinates, linear filtering would blend in texels from the opposite edge
    // and show seams between board pieces.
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
        // From here on the picture exists only on the device. Marking an index pending again
        // without a new picture removes its texture, which is why reinit() reloads the image files
        // before the resources are rebuilt.
        textureImages_[index] = QImage();
    }
    return uploaded;
}

// Unknown indices and missing files bind nothing: the shape is drawn untextured.
void SceneView::bindTexture(int index) {
    const bool known = index >= 0 && index < kTextureCount && textures_[index];
    const GLuint id = known ? textures_[index]->textureId() : 0;
    // Skips repeated binds. The remembered id holds only within a frame; renderFrame() forgets it
    // after the uploads, which may bind textures themselves.
    if (id != boundTexture_) {
        gl_->glBindTexture(GL_TEXTURE_2D, id);
        boundTexture_ = id;
    }
}

} // namespace zorbel::display
