// The 3D board scene without drawing: mapping, figures, room, placing and animations.

#include "tests/display/GameStates.h"
#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/display/BoardView.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

class SceneTest : public testing::Test {
protected:
    GameState state;
    BoardView scene{state};

    void SetUp() override {
        state.variant = Variant::Classic;
        BuildBoard(state.board, state.variant);
        scene.BuildFigures();
        scene.BuildRoom();
    }
    const SceneObject& part(int colour, int figure, const char* suffix) {
        const SceneObject* object =
            scene.FindObject(BoardView::FigureName(colour, figure) + suffix);
        EXPECT_NE(object, nullptr);
        return *object;
    }
    bool arrowShown(int colour, int figure) { return part(colour, figure, "pfeil").visible; }
    glm::vec3 fieldPoint(int field) {
        const BoardField& f = state.board[field];
        return {BoardView::SceneX(f.x), BoardView::kRestHeight, BoardView::SceneZ(f.y)};
    }
};

TEST(SceneMapping, BoardPointsMapIntoTheScene) {
    EXPECT_FLOAT_EQ(BoardView::SceneX(512), 0);
    EXPECT_FLOAT_EQ(BoardView::SceneZ(512), 0);
    EXPECT_FLOAT_EQ(BoardView::SceneX(1024), 501.76f);
    EXPECT_FLOAT_EQ(BoardView::SceneZ(0), 501.76f);
    EXPECT_EQ(BoardView::FigureName(3, 1), "figur31");
}

TEST_F(SceneTest, FiguresComeFirstThenTheRoom) {
    ASSERT_EQ(scene.objects().size(), 60u + 162u);
    EXPECT_EQ(scene.objects()[0].name, "figur11kejel");
    EXPECT_EQ(scene.objects()[1].name, "figur11kujel");
    EXPECT_EQ(scene.objects()[2].name, "figur11pfeil");
    EXPECT_EQ(scene.objects()[59].name, "figur45pfeil");
    EXPECT_EQ(scene.objects()[60].name, "wand");
    EXPECT_EQ(scene.objects()[60].texture, SceneView::kStoneTexture);
    EXPECT_EQ(scene.vertexCount(), 5948);
    EXPECT_TRUE(scene.verticesChanged);

    int floorTiles[2] = {0, 0};
    int box = 0;
    for (const SceneObject& object : scene.objects()) {
        if (object.name == "fliese") {
            ++floorTiles[object.texture - SceneView::kFloorTexture1];
        } else if (object.name.starts_with("brettkasten")) {
            EXPECT_EQ(object.texture, SceneView::kOneColourTexture);
            ++box;
        }
    }
    EXPECT_EQ(floorTiles[0], 16);
    EXPECT_EQ(floorTiles[1], 16);
    EXPECT_EQ(box, 12);
}

TEST_F(SceneTest, HopRaisesTheFigureOnASineArc) {
    scene.ShowFigureHop(2, 3, 50, 512, 512);
    EXPECT_EQ(scene.figurePos(2, 3), glm::vec3(0, 134, 0));
    const SceneObject& cone = part(2, 3, "kejel");
    EXPECT_FLOAT_EQ(scene.objectVertices()[cone.first].y, 134 + 33 + 20);
    scene.ShowFigureHop(2, 3, 100, 1024, 0);
    EXPECT_NEAR(scene.figurePos(2, 3).y, 34, 1e-4);
    EXPECT_FLOAT_EQ(scene.figurePos(2, 3).x, 501.76f);
    scene.ShowFigureHop(2, 3, 0, 512, 512);
    EXPECT_EQ(scene.figurePos(2, 3).y, 34);
}

TEST_F(SceneTest, KeptPlacingDoesNotStoreThePosition) {
    scene.PlaceFigure(1, 1, {1, 2, 3}, false);
    scene.PlaceFigure(1, 1, {7, 8, 9}, true);
    EXPECT_EQ(scene.figurePos(1, 1), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(scene.objectVertices()[part(1, 1, "kejel").first].x, 7);
}

TEST_F(SceneTest, SidestepAndStepBack) {
    scene.PlaceFigure(3, 2, {100, 34, 200}, false);
    scene.ShowSidestep(3, 2, 1, -1);
    EXPECT_EQ(scene.figurePos(3, 2), glm::vec3(150, 34, 150));
    scene.ShowStepBack(3, 2, 1, -1);
    EXPECT_EQ(scene.figurePos(3, 2), glm::vec3(100, 34, 200));
}

TEST_F(SceneTest, PlaceAllFiguresPutsEveryColourAtHomeAndHidesUnusedFigures) {
    state.playerCount = 2;
    scene.PlaceAllFigures();
    for (int colour = 1; colour <= 4; ++colour) {
        for (int figure = 1; figure <= 4; ++figure) {
            const int field = state.players[colour].figures[figure];
            ASSERT_TRUE(IsKind(state.board, field, FieldKind::Home));
            EXPECT_EQ(state.board[field].colour, colour);
            EXPECT_EQ(scene.figurePos(colour, figure), fieldPoint(field));
        }
        EXPECT_EQ(scene.figurePos(colour, 5), BoardView::kHiddenPosition);
    }
}

TEST_F(SceneTest, PlaceGameFiguresShowsOnlySeatsInPlay) {
    state.playerCount = 2;
    state.running = true;
    PlaceFiguresAtHome(state);
    state.players[1].figures[1] = 49; // on its start field
    scene.HideAllFigures();
    scene.PlaceGameFigures();
    EXPECT_EQ(scene.figurePos(1, 1), fieldPoint(49));
    EXPECT_EQ(scene.figurePos(2, 4), fieldPoint(state.players[2].figures[4]));
    EXPECT_EQ(scene.figurePos(3, 1), BoardView::kHiddenPosition);
    EXPECT_EQ(scene.figurePos(4, 4), BoardView::kHiddenPosition);

    state.running = false;
    scene.HideAllFigures();
    scene.PlaceGameFigures();
    EXPECT_EQ(scene.figurePos(1, 1), BoardView::kHiddenPosition);
}

TEST_F(SceneTest, ArrowsPointAtClickableFiguresOfTheCurrentPlayerOnly) {
    AwaitEntryOfTwoPlayerGame(state, 1);
    scene.PlaceAllFigures();
    EXPECT_TRUE(arrowShown(1, 1));
    EXPECT_TRUE(arrowShown(1, 4));
    EXPECT_FALSE(arrowShown(2, 1));

    state.moving = true;
    scene.ShowFigureHop(1, 1, 1, 100, 100);
    EXPECT_FALSE(arrowShown(1, 1));

    state.moving = false;
    state.clickMode = ClickMode::None;
    scene.ShowFigureHop(1, 1, 0, 100, 100);
    EXPECT_FALSE(arrowShown(1, 1));
}

TEST_F(SceneTest, ArrowBobsWithTheClock) {
    scene.PlaceFigure(1, 1, {0, 34, 0}, false);
    const SceneObject& arrow = part(1, 1, "pfeil");
    const float tipAtRest = scene.objectVertices()[arrow.first].y;
    EXPECT_FLOAT_EQ(tipAtRest, 34 + 76);
    for (int i = 0; i < 16; ++i) {
        scene.AdvanceArrowPhase();
    }
    scene.PlaceFigure(1, 1, {0, 34, 0}, false);
    EXPECT_NEAR(scene.objectVertices()[arrow.first].y, 110 + 20 * std::sin(1.6f), 1e-3);
}

TEST_F(SceneTest, ArrowPhaseWrapsAfter1000) {
    for (int i = 0; i < 10001; ++i) {
        scene.AdvanceArrowPhase();
    }
    EXPECT_LT(scene.arrowPhase(), 1.0f);
}

} // namespace
} // namespace zorbel
