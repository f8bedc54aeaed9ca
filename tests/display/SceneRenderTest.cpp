// Real frames of the 3D board scene through OpenGL (Mesa under a virtual X server), and picking
// back from window pixels to board fields.

#include "game/core/Board.h"
#include "game/display/BoardView.h"
#include "tests/display/GameStates.h"
#include "tests/display/Hues.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace zorbel {
namespace {

constexpr QSize kWindowSize(680, 610);

class SceneRender : public testing::Test {
protected:
    core::GameState state_;
    display::BoardView scene_{state_};

    void SetUp() override {
        scene_.resize(kWindowSize);
        scene_.setUpScene(zorbel::display::GradientColours{});
        scene_.placeAllFigures();
    }
    QImage frame() { return scene_.grabFramebuffer(); }
    QPoint windowPointOf(glm::vec3 point) { return scene_.projectPoint(point); }
    QPoint windowPointOfField(int field) {
        const core::BoardField& f = state_.board[field];
        return windowPointOf({display::BoardView::sceneX(f.x), 0, display::BoardView::sceneZ(f.y)});
    }
    QColor colourAt(const QImage& image, QPoint p) { return image.pixelColor(p); }
};

TEST_F(SceneRender, DefaultFrameShowsTheBoardAndTheFiguresAtHomeInTheirColours) {
    const QImage image = frame();
    ASSERT_EQ(image.size(), kWindowSize);

    // The board lies in the middle: the centre of the picture is between the goal areas.
    const QPoint middle = windowPointOf({0, 0, 0});
    EXPECT_NEAR(middle.x(), kWindowSize.width() / 2, 5);
    EXPECT_GT(middle.y(), kWindowSize.height() / 3);
    EXPECT_LT(middle.y(), kWindowSize.height() * 3 / 4);

    // Track fields are white (greyed by the light), start and goal fields in their colours.
    const QColor track = colourAt(image, windowPointOfField(33));
    EXPECT_EQ(hueOf(track), Hue::Grey);
    EXPECT_GT(track.red(), 40);
    for (int colour = 1; colour <= 4; ++colour) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(hueOf(colourAt(image, windowPointOfField(startFieldOf(state_.board, colour)))),
                  kSeatHues[colour]);
        EXPECT_EQ(hueOf(colourAt(image, windowPointOfField(firstGoalOf(state_.board, colour)))),
                  kSeatHues[colour]);
        // The ball of every figure at home.
        for (int figure = 1; figure <= state_.board.figureCount; ++figure) {
            const glm::vec3 ball = scene_.figurePos(colour, figure) + glm::vec3(0, 46, 0);
            const QPoint p = windowPointOf(ball);
            if (image.rect().contains(p)) {
                EXPECT_EQ(hueOf(colourAt(image, p)), kSeatHues[colour]) << "figure " << figure;
            }
        }
    }
}

// The scene's own colours carry alpha 0: the frame as drawn, alpha included, must be opaque
// wherever it is shown or copied.
TEST_F(SceneRender, FrameIsOpaqueEverywhere) {
    const QImage image = frame();
    ASSERT_TRUE(image.hasAlphaChannel());
    std::size_t notOpaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            notOpaque += qAlpha(image.pixel(x, y)) != 255 ? 1 : 0;
    }
    EXPECT_EQ(notOpaque, 0u);
}

TEST_F(SceneRender, DiffuseLightBrightensTheNextFrame) {
    const QPoint middle = windowPointOfField(33);
    const int before = colourAt(frame(), middle).red();
    scene_.setDiffuse(1.0);
    EXPECT_FALSE(scene_.lightsReady());
    const int after = colourAt(frame(), middle).red();
    EXPECT_TRUE(scene_.lightsReady());
    EXPECT_GT(after, before + 10);
}

// Qt may hold a repaint back while the window still shows the previous composed frame; then the
// frame follows as soon as the event loop runs.
TEST_F(SceneRender, TickDrawsAShownView) {
    scene_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene_));
    scene_.setDiffuse(0.5);
    ASSERT_FALSE(scene_.lightsReady());
    scene_.tick();
    for (int waited = 0; waited < 2000 && !scene_.lightsReady(); waited += 10) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(scene_.lightsReady());
}

// The frame timer draws only what changed: a still scene costs no frames, and each change reaches
// the screen in exactly one.
TEST_F(SceneRender, FrameTimerDrawsOneFramePerChangeAndNoneWhileNothingChanges) {
    scene_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene_.frameWanted(); }, 5000));
    const auto framesAfterSomeTicks = [&] {
        QTest::qWait(8 * display::SceneView::kFrameInterval);
        return scene_.frameCount();
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"placing a figure",
         [&] {
             scene_.showFigureHop(4, 1, 50, 512, 512);
         }},
        {"camera",
         [&] {
             scene_.setEyeY(900);
         }},
        {"light",
         [&] {
             scene_.setDiffuse(0.7);
         }},
        {"board picture",
         [&] {
             scene_.showBoardPicture(zorbel::display::GradientColours{});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const int still = framesAfterSomeTicks();
        EXPECT_EQ(framesAfterSomeTicks(), still);
        change();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene_.frameCount() > still; }, 5000));
        EXPECT_EQ(framesAfterSomeTicks(), still + 1);
    }
    // The arrows' clock alone moves nothing: they bob when the figures are placed again.
    const int still = scene_.frameCount();
    for (int tick = 0; tick < 10; ++tick)
        scene_.advanceArrowPhase();
    EXPECT_EQ(framesAfterSomeTicks(), still);
}

TEST_F(SceneRender, LightSettersAskForNewLightsButCameraSettersDoNot) {
    const std::pair<const char*, std::function<void()>> lightSetters[] = {
        {"light height",
         [&] {
             scene_.setLightY(1887);
         }},
        {"diffuse",
         [&] {
             scene_.setDiffuse(0.5);
         }},
        {"ambient",
         [&] {
             scene_.setAmbient(0.5);
         }},
        {"specular",
         [&] {
             scene_.setSpecular(0.5);
         }},
        {"emissive",
         [&] {
             scene_.setEmissive(0.5);
         }},
        {"intensity",
         [&] {
             scene_.setLightIntensity(0.5);
         }},
        {"amount",
         [&] {
             scene_.setLightAmount(0.5f);
         }},
        {"power",
         [&] {
             scene_.setPower(0.5);
         }},
    };
    for (const auto& [name, set] : lightSetters) {
        frame();
        ASSERT_TRUE(scene_.lightsReady());
        set();
        EXPECT_FALSE(scene_.lightsReady()) << name;
    }
    frame();
    scene_.setEyeX(10);
    scene_.setEyeY(900);
    scene_.setDistance(100);
    EXPECT_TRUE(scene_.lightsReady());
}

TEST_F(SceneRender, MovedFiguresReachTheNextFrameOnce) {
    frame();
    EXPECT_FALSE(scene_.verticesChanged);
    EXPECT_EQ(scene_.lastTile(), 64); // the board tiles are laid every frame
    const QPoint middle = windowPointOf({0, 0, 0});
    EXPECT_NE(hueOf(colourAt(frame(), middle)), Hue::Blue);

    scene_.showFigureHop(4, 1, 0, 512, 512);
    EXPECT_TRUE(scene_.verticesChanged);
    const QImage image = frame();
    EXPECT_FALSE(scene_.verticesChanged);
    EXPECT_EQ(hueOf(colourAt(image, windowPointOf({0, 40, 0}))), Hue::Blue);
}

TEST_F(SceneRender, CameraMovesWithTheNextFrame) {
    const QPoint before = windowPointOfField(33);
    scene_.setDistance(154);
    scene_.setEyeY(930);
    EXPECT_EQ(windowPointOfField(33), before); // picking still sees the last frame
    frame();
    EXPECT_NE(windowPointOfField(33), before);
}

TEST_F(SceneRender, MissingTextureFilesLeaveTheWallsPlain) {
    const QImage textured = frame();
    const QPoint wall = windowPointOf({2000, 0, 4750});
    ASSERT_TRUE(textured.rect().contains(wall));

    QTemporaryDir empty;
    scene_.setTextureFolder(empty.path());
    scene_.rebuildAfterResize(zorbel::display::GradientColours{});
    const QImage plain = frame();
    // A plain front wall is its vertex colour under the ambient light: 0xAA * 0x66 / 255.
    const QColor c = colourAt(plain, wall);
    EXPECT_NEAR(c.red(), 0xAA * 0x66 / 255, 3);
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
    EXPECT_NE(colourAt(textured, wall), c);
    // The board still wears its picture.
    EXPECT_EQ(hueOf(colourAt(plain, windowPointOfField(19))), Hue::Green);
}

TEST_F(SceneRender, RebuildDuringAGameHidesSeatsNotInPlayAndKeepsOtherArrowsHidden) {
    awaitEntryOfTwoPlayerGame(state_, 2);
    frame(); // the device exists and is replaced by the rebuild
    scene_.resize(800, 600);
    scene_.rebuildAfterResize(zorbel::display::GradientColours{});

    EXPECT_EQ(scene_.objects().size(), 60u + 162u);
    EXPECT_EQ(scene_.vertexCount(), 5948);
    for (int figure = 1; figure <= 4; ++figure) {
        EXPECT_EQ(scene_.figurePos(3, figure), display::BoardView::kHiddenPosition);
        EXPECT_EQ(scene_.figurePos(4, figure), display::BoardView::kHiddenPosition);
        EXPECT_NE(scene_.figurePos(1, figure), display::BoardView::kHiddenPosition);
        EXPECT_FALSE(
            scene_.findObject(display::BoardView::figureName(1, figure) + "pfeil")->visible);
        EXPECT_TRUE(
            scene_.findObject(display::BoardView::figureName(2, figure) + "pfeil")->visible);
    }
    const QImage image = frame();
    EXPECT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(hueOf(colourAt(image, windowPointOfField(19))), Hue::Green);
}

struct CameraCase {
    const char* name;
    float eyeY;
    int distance;
};

// Every field of every variant: its centre, projected into the window, picks back to a board
// point on the same field.
TEST_F(SceneRender, PickingFindsEveryFieldOfEveryVariant) {
    for (const CameraCase& camera : {CameraCase{"initial camera", 700, 0},
                                     CameraCase{"camera of the stored settings", 930, 154}}) {
        SCOPED_TRACE(camera.name);
        scene_.setEyeY(camera.eyeY);
        scene_.setDistance(camera.distance);
        frame();
        for (int v = 0; v < core::kVariantCount; ++v) {
            state_.variant = static_cast<zorbel::core::Variant>(v);
            buildBoard(state_.board, state_.variant);
            for (int field = 1; field <= state_.board.fieldCount; ++field) {
                const QPoint window = windowPointOfField(field);
                const QPoint board = scene_.pickBoardPoint(window.x(), window.y());
                ASSERT_EQ(fieldAt(state_.board, board.x(), board.y()), field)
                    << "pick " << scene_.pick(window.x(), window.y()).x() << ","
                    << scene_.pick(window.x(), window.y()).y() << " variant " << v << " field "
                    << field << " window " << window.x() << "," << window.y();
            }
        }
    }
}

TEST_F(SceneRender, AnyMouseButtonPressReportsTheBoardPoint) {
    frame();
    std::vector<QPoint> pressed;
    QObject::connect(&scene_, &display::BoardView::boardPressed,
                     [&](int x, int y) { pressed.emplace_back(x, y); });
    const QPoint window = windowPointOfField(33);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(window),
                      scene_.mapToGlobal(QPointF(window)), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&scene_, &press);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(fieldAt(state_.board, pressed[0].x(), pressed[0].y()), 33);
}

TEST_F(SceneRender, PicksOutsideTheBoardMiss) {
    frame();
    EXPECT_EQ(scene_.pick(2, 2), QPoint(-1, -1));
    EXPECT_EQ(scene_.pickBoardPoint(2, 2), display::BoardView::kMissedBoardPoint);
    EXPECT_EQ(fieldAt(state_.board, 511, 513), 0);
    // Seen from above the board's far edge, its near corners lie behind the camera.
    scene_.setEyeY(10);
    scene_.setDistance(-1650);
    frame();
    const QPoint middle(kWindowSize.width() / 2, kWindowSize.height() / 2);
    EXPECT_EQ(scene_.pick(middle.x(), middle.y()), QPoint(-1, -1));
}

} // namespace
} // namespace zorbel
