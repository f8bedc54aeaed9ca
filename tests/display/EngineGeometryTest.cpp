// Builders, updaters, object lookup and camera of the 3D engine, without drawing.

#include "game/display/SceneGeometry.h"
#include "game/display/SceneView.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

constexpr std::uint32_t kRed = 0xAAFF0000;

// No test here starts the graphics; the builders and updaters fill plain vertex arrays that can be
// read back directly.
class EngineGeometry : public testing::Test {
protected:
    display::SceneView engine_;

    // All objects share one vertex array, and `first` is the offset of an object's own part. The
    // index i counts within the object and is not checked. Since the array is read at each call,
    // it shows the values after a move.
    const display::SceneVertex& vertexOf(const display::SceneObject& object, int i) {
        return engine_.objectVertices()[object.first + i];
    }
};

TEST_F(EngineGeometry, ConeHasApexAndRimAndMoveRaisesTheApex) {
    engine_.addCone("kegel", kRed, {10, 34, -5}, 100, 20, 10);
    const display::SceneObject* cone = engine_.findObject("kegel");
    ASSERT_NE(cone, nullptr);
    // One apex and 10 rim points. They lie 33 above and 33 below the given y of 34, at 67 and 1,
    // and the first rim point is one radius away in z: -5 + 20 = 15.
    EXPECT_EQ(cone->count, 11);
    EXPECT_EQ(cone->kind, display::PrimitiveKind::Fan);
    EXPECT_EQ(cone->texture, -1);
    EXPECT_TRUE(cone->visible);
    const float builtApex = vertexOf(*cone, 0).y;
    EXPECT_FLOAT_EQ(builtApex, 67);
    // Rim: first point straight along +z at the foot of the cone.
    EXPECT_FLOAT_EQ(vertexOf(*cone, 1).x, 10);
    EXPECT_FLOAT_EQ(vertexOf(*cone, 1).y, 1);
    EXPECT_FLOAT_EQ(vertexOf(*cone, 1).z, 15);
    EXPECT_EQ(vertexOf(*cone, 5).colour, kRed);

    // The same arguments as for addCone, yet the apex goes from 67 to 87 while the rim stays at 1:
    // builder and updater place the apex differently. The vertices are rewritten in place, so the
    // count stays 11 and the object pointer remains usable.
    engine_.moveCone("kegel", {10, 34, -5}, 100, 20, 10);
    EXPECT_FLOAT_EQ(vertexOf(*cone, 0).y, builtApex + 20);
    EXPECT_FLOAT_EQ(vertexOf(*cone, 1).y, 1);
    EXPECT_EQ(engine_.vertexCount(), 11);
}

TEST_F(EngineGeometry, SphereLoopEndsGive242Vertices) {
    engine_.addSphere("kugel", kRed, {0, 80, 0}, 17, 10);
    const display::SceneObject* sphere = engine_.findObject("kugel");
    ASSERT_NE(sphere, nullptr);
    // 242 is 2 × 11 × 11, the number that results when both loops over 10 steps include their end
    // and each pass adds two strip vertices.
    EXPECT_EQ(sphere->count, 242);
    EXPECT_EQ(sphere->kind, display::PrimitiveKind::Strip);
    for (int i = 0; i < sphere->count; ++i) {
        const display::SceneVertex& v = vertexOf(*sphere, i);
        // Measured from the centre at height 80, so each vertex must lie on the sphere whatever
        // its order in the strip.
        const float distance = std::hypot(v.x, v.y - 80, v.z);
        ASSERT_NEAR(distance, 17, 1e-3) << "vertex " << i;
    }
    // Moving takes no colour, so the vertices must keep the one they were built with.
    engine_.moveSphere("kugel", {100, 0, 0}, 17, 10);
    EXPECT_NEAR(vertexOf(*sphere, 0).x, 100, 1e-4);
    EXPECT_NEAR(vertexOf(*sphere, 0).z, 17, 1e-4);
    EXPECT_EQ(vertexOf(*sphere, 0).colour, kRed);
}

TEST_F(EngineGeometry, ArrowHasTwelveVerticesTipAtPositionAndMoveSetsVisibility) {
    engine_.addArrow("pfeil", kRed, 0, {5, 6, 7});
    const display::SceneObject* arrow = engine_.findObject("pfeil");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->count, 12);
    EXPECT_EQ(arrow->kind, display::PrimitiveKind::Strip);
    EXPECT_FLOAT_EQ(vertexOf(*arrow, 0).x, 5);
    EXPECT_FLOAT_EQ(vertexOf(*arrow, 0).y, 6);
    EXPECT_FLOAT_EQ(vertexOf(*arrow, 0).z, 1);      // plane z = -20, scaled by 0.3
    EXPECT_FLOAT_EQ(vertexOf(*arrow, 5).x, 5 + 90); // Q4 (300, 60)
    EXPECT_FLOAT_EQ(vertexOf(*arrow, 5).y, 6 + 18);

    // The quarter turn takes the scaled corner (90, 18) to (-18, 90). The arrow is hidden by the
    // same call, and its vertices must be updated all the same.
    engine_.moveArrow("pfeil", false, display::kStoredPi / 2, {0, 0, 0});
    EXPECT_FALSE(arrow->visible);
    EXPECT_NEAR(vertexOf(*arrow, 5).x, -18, 1e-3); // rotated a quarter turn
    EXPECT_NEAR(vertexOf(*arrow, 5).y, 90, 1e-3);
}

// One row per builder. The member pointer lets a single loop call all four, and positions and
// texture coordinates are listed in strip order.
struct QuadCase {
    const char* name;
    void (display::SceneView::*add)(std::string_view, int, glm::vec3, float);
    std::array<glm::vec3, 4> positions; // for corner (1, 2, 3), size 10
    std::array<glm::vec2, 4> uv;
    glm::vec3 normal;
    std::uint32_t colour;
};

// The front and floor quads grow towards positive x, the two side quads towards negative z: 3 - 10
// = -7. The right one begins at the far edge with u running from 1 to 0, the reverse of the left
// one, as it faces the other way.
const QuadCase kQuads[] = {
    {"front",
     &display::SceneView::addFrontQuad,
     {{{1, 2, 3}, {1, 12, 3}, {11, 2, 3}, {11, 12, 3}}},
     {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
     {0, 0, -1},
     0x00AAAAAA},
    {"floor",
     &display::SceneView::addFloorQuad,
     {{{1, 2, 3}, {1, 2, 13}, {11, 2, 3}, {11, 2, 13}}},
     {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
     {0, 1, 0},
     0xFFAAAAAA},
    {"left",
     &display::SceneView::addLeftFacingQuad,
     {{{1, 2, 3}, {1, 12, 3}, {1, 2, -7}, {1, 12, -7}}},
     {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
     {-1, 0, 0},
     0xFFFFFFFF},
    {"right",
     &display::SceneView::addRightFacingQuad,
     {{{1, 2, -7}, {1, 12, -7}, {1, 2, 3}, {1, 12, 3}}},
     {{{1, 1}, {1, 0}, {0, 1}, {0, 0}}},
     {1, 0, 0},
     0xFFFFFFFF},
};

TEST_F(EngineGeometry, QuadsHaveTheirCornersTextureCoordinatesNormalsAndColours) {
    for (const QuadCase& quad : kQuads) {
        SCOPED_TRACE(quad.name);
        (engine_.*quad.add)(quad.name, 70, {1, 2, 3}, 10);
        const display::SceneObject* object = engine_.findObject(quad.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->count, 4);
        EXPECT_EQ(object->texture, 70);
        EXPECT_EQ(object->kind, display::PrimitiveKind::Strip);
        for (int i = 0; i < 4; ++i) {
            const display::SceneVertex& v = vertexOf(*object, i);
            EXPECT_EQ(glm::vec3(v.x, v.y, v.z), quad.positions[i]) << "vertex " << i;
            EXPECT_EQ(glm::vec2(v.u, v.v), quad.uv[i]) << "vertex " << i;
            EXPECT_EQ(glm::vec3(v.nx, v.ny, v.nz), quad.normal);
            EXPECT_EQ(v.colour, quad.colour);
        }
    }
    // The four quads are added to the same engine, 4 vertices each.
    EXPECT_EQ(engine_.vertexCount(), 16);
}

TEST_F(EngineGeometry, TilesFillSlotsFromOneAndTruncateTheirSize) {
    engine_.setTileCount(0);
    // The size 125.9 is cut to 125, so the opposite corner is at x = -500 + 125 = -375 and z = 375
    // + 125 = 500.
    engine_.addTile(-500, 375, 125.9f);
    engine_.addTile(0, 0, 10);
    EXPECT_EQ(engine_.lastTile(), 2);
    const display::SceneVertex* first = engine_.tileVertices(1);
    EXPECT_EQ(glm::vec3(first[3].x, first[3].y, first[3].z), glm::vec3(-375, 0, 500));
    EXPECT_EQ(first[0].colour, 0xAAAAAAAAu);
    EXPECT_EQ(glm::vec2(first[1].u, first[1].v), glm::vec2(0, 0));
    // Slot 0 is never filled by addTile and must stay at zero; the first tile goes to slot 1.
    const display::SceneVertex* unused = engine_.tileVertices(0);
    EXPECT_EQ(glm::vec3(unused[2].x, unused[2].y, unused[2].z), glm::vec3(0, 0, 0));
    // Setting the count back to 0 makes the next tile start at slot 1 again.
    engine_.setTileCount(0);
    EXPECT_EQ(engine_.lastTile(), 0);
}

TEST_F(EngineGeometry, FindObjectIsExactAndTheFirstMatchWins) {
    engine_.addArrow("figur11pfeil", kRed, 0, {0, 0, 0});
    engine_.addArrow("figur11pfeil", kRed, 0, {0, 0, 0});
    EXPECT_EQ(engine_.findObject("Figur11pfeil"), nullptr);
    EXPECT_EQ(engine_.findObject("figur11pfei"), nullptr);
    // Compares addresses, because both objects have the same name and only the position tells them
    // apart.
    EXPECT_EQ(engine_.findObject("figur11pfeil"), &engine_.objects()[0]);

    // The updaters use the same lookup, so only the first arrow is hidden and moved while its
    // namesake keeps its place.
    engine_.moveArrow("figur11pfeil", false, 0, {100, 0, 0});
    EXPECT_FALSE(engine_.objects()[0].visible);
    EXPECT_TRUE(engine_.objects()[1].visible);
    EXPECT_FLOAT_EQ(engine_.objectVertices()[engine_.objects()[1].first].x, 0);
    // Updaters of unknown names change nothing.
    engine_.moveCone("nichts", {0, 0, 0}, 1, 1, 10);
}

TEST_F(EngineGeometry, NamesAreCutTo32Characters) {
    const std::string longName(40, 'a');
    engine_.addArrow(longName, kRed, 0, {0, 0, 0});
    EXPECT_EQ(engine_.objects()[0].name.size(), 32u);
    // The lookup has to cut the name it is given as well, otherwise the 40 letters would never
    // equal the 32 stored ones.
    EXPECT_NE(engine_.findObject(longName), nullptr);
}

TEST_F(EngineGeometry, BuildersBeyondTheVertexCapacityAddNothing) {
    // Quads of 4 vertices fill the array to the last place; the ASSERT below confirms that the
    // capacity divides evenly.
    for (int i = 0; i < display::SceneView::kObjectVertexCapacity / 4; ++i) {
        engine_.addFloorQuad("voll", 70, {0, 0, 0}, 1);
    }
    ASSERT_EQ(engine_.vertexCount(), display::SceneView::kObjectVertexCapacity);
    // A cone needs 11 vertices and none are left. It must be refused as a whole, without an object
    // entry pointing at missing vertices.
    engine_.addCone("zuviel", kRed, {0, 0, 0}, 1, 1, 10);
    EXPECT_EQ(engine_.vertexCount(), display::SceneView::kObjectVertexCapacity);
    EXPECT_EQ(engine_.findObject("zuviel"), nullptr);
}

TEST_F(EngineGeometry, CameraSettersAndProjection) {
    engine_.resize(680, 610);
    engine_.setDistance(154);
    // The distance is counted further back from z = -1200: -1200 - 154 = -1354. The setters that
    // follow change x and y alone and leave this z as it is.
    EXPECT_EQ(engine_.eyePosition(), glm::vec3(0, 700, -1354));
    engine_.setEyeX(12);
    engine_.setEyeY(930);
    EXPECT_EQ(engine_.eyePosition(), glm::vec3(12, 930, -1354));
}

// Picking projects with the view of the last frame: before any frame, the initial camera.
TEST_F(EngineGeometry, ProjectPointUsesTheWindowSize) {
    engine_.resize(680, 610);
    // The look-at target lies in the middle of the window.
    const QPoint target = engine_.projectPoint({0, 0, 200});
    EXPECT_NEAR(target.x(), 340, 1);
    EXPECT_NEAR(target.y(), 305, 1);
    // Points behind the camera and beyond the far plane are not projected.
    EXPECT_EQ(engine_.projectPoint({0, 700, -2000}), QPoint(-1, -1));
    EXPECT_EQ(engine_.projectPoint({0, 0, 500000}), QPoint(-1, -1));
    // Left of the target is left on the screen, nearer the camera is lower.
    EXPECT_LT(engine_.projectPoint({-100, 0, 200}).x(), 340);
    // Screen y grows downwards, so a lower point has the larger value.
    EXPECT_GT(engine_.projectPoint({0, 0, -400}).y(), 305);
}

} // namespace
} // namespace zorbel
