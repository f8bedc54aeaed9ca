// The 3D board scene without drawing: mapping, figures, room, placing and animations.

#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/display/BoardView.h"
#include "tests/display/GameStates.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

// Builds the scene's geometry without drawing a frame, so tests read positions and vertices
// straight from the scene.
class SceneTest : public testing::Test {
protected:
    // The scene keeps looking at this state, so tests change it and then place figures again. It
    // is declared first because scene_ is constructed from it.
    core::GameState state_;
    display::BoardView scene_{state_};

    void SetUp() override {
        state_.variant = zorbel::core::Variant::Classic;
        buildBoard(state_.board, state_.variant);
        // Figures go before the room: the object indices checked below count on that order.
        scene_.buildFigures();
        scene_.buildRoom();
    }
    // Finds one part of a figure by its full name: colour 3, figure 1 and "pfeil" give
    // "figur31pfeil".
    const display::SceneObject& part(int colour, int figure, const char* suffix) {
        const display::SceneObject* object =
            scene_.findObject(display::BoardView::figureName(colour, figure) + suffix);
        EXPECT_NE(object, nullptr);
        return *object;
    }
    bool arrowShown(int colour, int figure) { return part(colour, figure, "pfeil").visible; }
    // Where a figure standing still on the field is expected: the field's board point mapped to x
    // and z, at rest height.
    glm::vec3 fieldPoint(int field) {
        const core::BoardField& f = state_.board[field];
        return {display::BoardView::sceneX(f.x), display::BoardView::kRestHeight,
                display::BoardView::sceneZ(f.y)};
    }
};

// Board point 512 is the scene's origin and one board unit is 0.98 scene units: (1024 - 512) *
// 0.98 = 501.76. The z axis runs against board y, so y = 0 gives the positive end.
TEST(SceneMapping, BoardPointsMapIntoTheScene) {
    EXPECT_FLOAT_EQ(display::BoardView::sceneX(512), 0);
    EXPECT_FLOAT_EQ(display::BoardView::sceneZ(512), 0);
    EXPECT_FLOAT_EQ(display::BoardView::sceneX(1024), 501.76f);
    EXPECT_FLOAT_EQ(display::BoardView::sceneZ(0), 501.76f);
    EXPECT_EQ(display::BoardView::figureName(3, 1), "figur31");
}

TEST_F(SceneTest, FiguresComeFirstThenTheRoom) {
    // Four colours with five figures of three parts each make the 60 objects in front; the other
    // 162 belong to the room.
    ASSERT_EQ(scene_.objects().size(), 60u + 162u);
    EXPECT_EQ(scene_.objects()[0].name, "figur11kejel");
    EXPECT_EQ(scene_.objects()[1].name, "figur11kujel");
    EXPECT_EQ(scene_.objects()[2].name, "figur11pfeil");
    EXPECT_EQ(scene_.objects()[59].name, "figur45pfeil");
    EXPECT_EQ(scene_.objects()[60].name, "wand");
    EXPECT_EQ(scene_.objects()[60].texture, display::SceneView::kStoneTexture);
    EXPECT_EQ(scene_.vertexCount(), 5948);
    EXPECT_TRUE(scene_.verticesChanged);

    int floorTiles[2] = {0, 0};
    int box = 0;
    for (const display::SceneObject& object : scene_.objects()) {
        if (object.name == "fliese") {
            // The index is the distance from the first floor texture, so a tile must carry that
            // texture or the one right after it.
            ++floorTiles[object.texture - display::SceneView::kFloorTexture1];
        } else if (object.name.starts_with("brettkasten")) {
            EXPECT_EQ(object.texture, display::SceneView::kOneColourTexture);
            ++box;
        }
    }
    EXPECT_EQ(floorTiles[0], 16);
    EXPECT_EQ(floorTiles[1], 16);
    EXPECT_EQ(box, 12);
}

// The third argument is the progress of the hop in percent. At 50 the sine is 1 and lifts the
// figure by 100 above its rest height: 34 + 100 = 134.
TEST_F(SceneTest, HopRaisesTheFigureOnASineArc) {
    scene_.showFigureHop(2, 3, 50, 512, 512);
    EXPECT_EQ(scene_.figurePos(2, 3), glm::vec3(0, 134, 0));
    const display::SceneObject& cone = part(2, 3, "kejel");
    EXPECT_FLOAT_EQ(scene_.objectVertices()[cone.first].y, 134 + 33 + 20);
    scene_.showFigureHop(2, 3, 100, 1024, 0);
    // At 100 percent the sine of pi is not exactly zero in floating point, hence the tolerance; at
    // 0 percent the height is exact.
    EXPECT_NEAR(scene_.figurePos(2, 3).y, 34, 1e-4);
    EXPECT_FLOAT_EQ(scene_.figurePos(2, 3).x, 501.76f);
    scene_.showFigureHop(2, 3, 0, 512, 512);
    EXPECT_EQ(scene_.figurePos(2, 3).y, 34);
}

// With the last argument true the vertices move but the stored position stays, so figurePos still
// gives the place from the call before.
TEST_F(SceneTest, KeptPlacingDoesNotStoreThePosition) {
    scene_.placeFigure(1, 1, {1, 2, 3}, false);
    scene_.placeFigure(1, 1, {7, 8, 9}, true);
    EXPECT_EQ(scene_.figurePos(1, 1), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(scene_.objectVertices()[part(1, 1, "kejel").first].x, 7);
}

// Outside a running game all four colours stand at home even with two players set. The Classic
// board uses four figures a colour, so the fifth is hidden.
TEST_F(SceneTest, PlaceAllFiguresPutsEveryColourAtHomeAndHidesUnusedFigures) {
    state_.playerCount = 2;
    scene_.placeAllFigures();
    for (int colour = 1; colour <= 4; ++colour) {
        for (int figure = 1; figure <= 4; ++figure) {
            const int field = state_.players[colour].figures[figure];
            ASSERT_TRUE(isKind(state_.board, field, core::FieldKind::Home));
            EXPECT_EQ(state_.board[field].colour, colour);
            EXPECT_EQ(scene_.figurePos(colour, figure), fieldPoint(field));
        }
        EXPECT_EQ(scene_.figurePos(colour, 5), display::BoardView::kHiddenPosition);
    }
}

TEST_F(SceneTest, PlaceGameFiguresShowsOnlySeatsInPlay) {
    state_.playerCount = 2;
    state_.running = true;
    placeFiguresAtHome(state_);
    state_.players[1].figures[1] = 49; // on its start field
    // Everything is hidden first, so a figure that placeGameFigures passes over is found at the
    // hidden position and not at an earlier one.
    scene_.hideAllFigures();
    scene_.placeGameFigures();
    EXPECT_EQ(scene_.figurePos(1, 1), fieldPoint(49));
    EXPECT_EQ(scene_.figurePos(2, 4), fieldPoint(state_.players[2].figures[4]));
    EXPECT_EQ(scene_.figurePos(3, 1), display::BoardView::kHiddenPosition);
    EXPECT_EQ(scene_.figurePos(4, 4), display::BoardView::kHiddenPosition);

    // Without a running game placeGameFigures shows nothing, not even the seats that were in play.
    state_.running = false;
    scene_.hideAllFigures();
    scene_.placeGameFigures();
    EXPECT_EQ(scene_.figurePos(1, 1), display::BoardView::kHiddenPosition);
}

// An arrow needs a figure of the current player, a click mode that asks for one and no move under
// way. Visibility is worked out when a figure is placed, so each change of state is followed by a
// hop call.
TEST_F(SceneTest, ArrowsPointAtClickableFiguresOfTheCurrentPlayerOnly) {
    awaitEntryOfTwoPlayerGame(state_, 1);
    scene_.placeAllFigures();
    EXPECT_TRUE(arrowShown(1, 1));
    EXPECT_TRUE(arrowShown(1, 4));
    EXPECT_FALSE(arrowShown(2, 1));

    state_.moving = true;
    scene_.showFigureHop(1, 1, 1, 100, 100);
    EXPECT_FALSE(arrowShown(1, 1));

    state_.moving = false;
    state_.clickMode = core::ClickMode::None;
    scene_.showFigureHop(1, 1, 0, 100, 100);
    EXPECT_FALSE(arrowShown(1, 1));
}

TEST_F(SceneTest, ArrowBobsWithTheClock) {
    scene_.placeFigure(1, 1, {0, 34, 0}, false);
    const display::SceneObject& arrow = part(1, 1, "pfeil");
    const float tipAtRest = scene_.objectVertices()[arrow.first].y;
    EXPECT_FLOAT_EQ(tipAtRest, 34 + 76);
    // Each step adds 0.1 to the phase, so 16 steps give 1.6. The tip then stands 20 * sin(1.6),
    // nearly 20, above its 110 at phase zero, but only once the figure is placed again.
    for (int i = 0; i < 16; ++i) {
        scene_.advanceArrowPhase();
    }
    scene_.placeFigure(1, 1, {0, 34, 0}, false);
    EXPECT_NEAR(scene_.objectVertices()[arrow.first].y, 110 + 20 * std::sin(1.6f), 1e-3);
}

// 10001 steps of 0.1 come to about 1000.1, just past the wrap, which leaves a small remainder
// below 1.
TEST_F(SceneTest, ArrowPhaseWrapsAfter1000) {
    for (int i = 0; i < 10001; ++i) {
        scene_.advanceArrowPhase();
    }
    EXPECT_LT(scene_.arrowPhase(), 1.0f);
}

} // namespace
} // namespace zorbel
