#pragma once

#include "game/display/FrameBuffers.h"
#include "game/display/ObjectBounds.h"
#include "game/display/SceneVertex.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFunctions_2_1;
class QOpenGLTexture;

namespace zorbel::display {

class SceneWindow;
struct ShapePoint;

// The program's small retained-mode 3D engine: two vertex arrays (board tiles and named objects)
// streamed into two vertex buffers and drawn with fixed-function OpenGL 2.1, three spot lights,
// one modulated texture stage and a 30 ms frame timer. The timer draws a frame only when the
// picture changed since the last one, so a still scene costs nothing. What stands still (the
// tiles and every object unchanged for kRestFrames frames) is drawn once into an off-screen
// buffer; a frame copies it and draws only what moves on top. It knows nothing about the game.
class SceneView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTileSlots = 2500;
    static constexpr int kVerticesPerTile = 4;
    static constexpr int kObjectVertexCapacity = 16000;
    static constexpr int kFrameInterval = 30; // ms
    // Frames an object must stay unchanged before it counts as still: about a second, longer
    // than a bobbing figure rests between its hops.
    static constexpr int kRestFrames = 33;

    // Texture table indices.
    static constexpr int kStoneTexture = 1;
    static constexpr int kPlainTexture = 2;
    static constexpr int kOneColourTexture = 3; // also board slot 0
    static constexpr int kFirstBoardTexture = 3;
    static constexpr int kBoardPieces = 64;
    static constexpr int kFloorTexture1 = 70;
    static constexpr int kFloorTexture2 = 71;
    static constexpr int kTextureCount = 72;

    // The five image files beside the program and their texture indices.
    struct ImageTexture {
        int index;
        const char* fileName;
    };
    static const std::array<ImageTexture, 5> kImageTextures;

    // What the user reads when no usable OpenGL 2.1 device can be made.
    static const QString kGraphicsErrorMessage;
    // A frame that could not be uploaded ("vertexbuffer lock failed!").
    using FrameErrorHandler = std::function<void(const QString& message)>;
    void setFrameErrorHandler(FrameErrorHandler handler);

    explicit SceneView(QWidget* host = nullptr);
    ~SceneView() override;

    // Life cycle.
    void init();
    void reinit();
    // Draws and shows a frame if the picture changed since the last one and the view is on the
    // screen (also called directly to show animation frames).
    void tick();
    void startFrameTimer();
    void stopFrameTimer();
    // Where the five image files are read from; the program's folder unless set.
    void setTextureFolder(const QString& folder);

    // Board texture: cuts a 1024 x 1024 picture into the 64 board slots.
    void setBoardTexture(const QImage& picture);
    // Needs the current OpenGL context.
    std::unique_ptr<QOpenGLTexture> textureFromBitmap(const QImage& bitmap);

    // Geometry. Builders append; updaters rewrite positions of the first object with that name.
    void setTileCount(int count);
    void addTile(float x, float z, float size);
    void addCone(std::string_view name, std::uint32_t colour, glm::vec3 centre, float top,
                 float radius, int segments);
    void moveCone(std::string_view name, glm::vec3 centre, float top, float radius, int segments);
    void addSphere(std::string_view name, std::uint32_t colour, glm::vec3 centre, float radius,
                   int segments);
    void moveSphere(std::string_view name, glm::vec3 centre, float radius, int segments);
    void addArrow(std::string_view name, std::uint32_t colour, float angle, glm::vec3 position);
    void moveArrow(std::string_view name, bool visible, float angle, glm::vec3 position);
    void addFrontQuad(std::string_view name, int texture, glm::vec3 corner, float size);
    void addFloorQuad(std::string_view name, int texture, glm::vec3 corner, float size);
    void addLeftFacingQuad(std::string_view name, int texture, glm::vec3 corner, float size);
    void addRightFacingQuad(std::string_view name, int texture, glm::vec3 corner, float size);
    SceneObject* findObject(std::string_view name);
    const SceneObject* findObject(std::string_view name) const;

    bool verticesChanged = false;
    // Something on screen changed besides the object vertices: the next tick draws a frame.
    void requestFrame() { frameWanted_ = true; }
    bool frameWanted() const { return frameWanted_ || verticesChanged; }
    // Frames drawn so far, by the timer, by animations or by Qt's own repaints.
    int frameCount() const { return frameCount_; }

    const std::vector<SceneObject>& objects() const { return objects_; }
    int vertexCount() const { return vertexCount_; }
    const SceneVertex* objectVertices() const { return objectVertices_.data(); }
    int lastTile() const { return lastTile_; }
    const SceneVertex* tileVertices(int slot) const;

    // Camera and lights.
    void setEyeX(float x);
    void setEyeY(float y);
    void setDistance(std::int32_t distance);
    void setLightY(float y);
    void setDiffuse(double factor);
    void setAmbient(double factor);
    void setSpecular(double factor);
    void setEmissive(double factor);
    void setLightIntensity(double value);
    void setLightAmount(float value);
    void setPower(double value);
    glm::vec3 eyePosition() const;
    bool lightsReady() const { return lightsReady_; }

    // Window pixel of a world point as of the last frame; (-1, -1) at or beyond the far plane or
    // behind the camera.
    QPoint projectPoint(glm::vec3 point) const;
    // The depth (-1 near to 1 far) at which the object covers a window point as of the last
    // frame; none where it does not, or when it is hidden.
    std::optional<float> depthAt(const SceneObject& object, QPoint window) const;
    // A highlighted object gets a white wire frame over it from the next frame on.
    void setHighlighted(SceneObject& object, bool on);

    // Uploads and draws one frame; needs the view's context to be current.
    void renderFrame();
    // Draws a frame and returns it as drawn, alpha included.
    QImage grabFramebuffer();

    // With the cache off every frame draws the whole scene: the picture is the same.
    void setFrameCache(bool on);
    bool frameCache() const { return frameCache_; }
    // How often the still scene was drawn.
    int stillFrameCount() const { return stillFrameCount_; }

signals:
    // No usable OpenGL 2.1 device could be made; the view draws nothing from then on. The
    // program decides what follows.
    void graphicsFailed(const QString& message);

protected:
    // Returns false when a vertex buffer could not be written.
    bool uploadVertices();

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Only seen when the view is rendered into a picture (QWidget::grab): the native window
    // covers it on screen.
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Subset { All, Still, Moving };

    void resetDeviceValues();
    template <typename T> void changeLight(T& setting, T value);
    bool createContext();
    bool makeContextCurrent();
    void reportDeviceFailure();
    bool createDeviceResources();
    void releaseDeviceResources();
    void loadImageTextures();
    bool uploadPendingTextures();
    void updateView();
    float aspect() const;
    QSize pixelSize() const;
    glm::mat4 projection() const;
    glm::mat4 pickingTransform() const;
    void setLightsAndStates();
    void placeLights();
    void clearTarget();
    void drawWholeScene();
    void drawCachedScene(bool stillChanged);
    void drawStillScene();
    void chooseObjectsOnTop();
    void noteFrameDrawn();
    bool isMoving(const SceneObject& object) const { return object.framesAtRest < kRestFrames; }
    void drawTiles();
    void drawObjects(Subset subset);
    void drawObject(const SceneObject& object);
    void drawHighlights();
    void present();
    void bindTexture(int index);
    bool uploadBuffer(unsigned buffer, const SceneVertex* source, int count);
    void useVertexBuffer(unsigned buffer);
    void reportFrameError(const QString& message);

    SceneObject* appendObject(std::string_view name, int vertices, PrimitiveKind kind, int texture);
    void appendCurvedShape(std::string_view name, PrimitiveKind kind,
                           const std::vector<ShapePoint>& points, std::uint32_t colour);
    void appendQuad(std::string_view name, int texture, const std::array<glm::vec3, 4>& corners,
                    const std::array<glm::vec2, 4>& uv, glm::vec3 normal, std::uint32_t colour);
    template <typename Points, typename PositionOf>
    void rewritePositions(SceneObject& object, const Points& points, PositionOf positionOf);

    SceneWindow* window_ = nullptr;
    QWidget* windowContainer_ = nullptr;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOffscreenSurface> offscreen_;
    QOpenGLFunctions_2_1* gl_ = nullptr;
    bool deviceFailed_ = false;
    bool bgraColours_ = true;
    unsigned tileBuffer_ = 0;
    unsigned objectBuffer_ = 0;
    QString textureFolder_;
    // Pictures waiting for their upload; once on the device their memory is given back.
    std::array<QImage, kTextureCount> textureImages_;
    std::array<bool, kTextureCount> texturePending_{};
    std::array<std::unique_ptr<QOpenGLTexture>, kTextureCount> textures_;
    static constexpr unsigned kNoTexture = ~0u;
    unsigned boundTexture_ = kNoTexture; // within one frame
    FrameErrorHandler frameErrorHandler_;
    bool reportingFrameError_ = false;

    std::vector<SceneVertex> tileVertices_;
    int lastTile_ = 0;
    std::vector<SceneVertex> objectVertices_;
    int vertexCount_ = 0;
    std::vector<SceneObject> objects_;
    bool lightsReady_ = false;

    float eyeX_ = 0;
    float eyeY_ = 700;
    float eyeZBase_ = -1200;
    std::int32_t distance_ = 0;
    float fieldOfView_ = 0;
    glm::mat4 view_{1.0f}; // of the last frame

    float lightY_ = 800;
    double diffuse_ = 0;
    double ambient_ = 0;
    double specular_ = 0;
    double emissive_ = 0;
    double intensity_ = 1.0;
    float amount_ = 0;
    double power_ = 0;

    QTimer frameTimer_;
    bool frameWanted_ = true;
    int frameCount_ = 0;

    FrameBuffers buffers_;
    bool frameCache_ = true;
    // What the still scene was drawn with.
    bool stillValid_ = false;
    glm::mat4 stillView_{0.0f};
    glm::mat4 stillProjection_{0.0f};
    // The tiles changed since they last reached their buffer (and the still scene).
    bool tilesChanged_ = true;
    int stillFrameCount_ = 0;
    // Per object, as of this frame.
    std::vector<bool> onTop_;
    std::vector<ObjectBounds> bounds_;
    // Where the frame differs from the still scene, and what the window has not got yet.
    QRect movingArea_;
    QRect unpresentedArea_;
    bool keepsBackBuffer_ = false;
    QSize presentedSize_;
};

} // namespace zorbel::display
