/*
 * Fills the vertex arrays of a 3D view: square floor tiles in numbered slots, and named objects
 * (cones, spheres, arrows, textured quads) packed one after another in a shared array. Builders
 * reserve a range through appendObject, then write position, normal, colour and texture
 * coordinates into it. The move functions look an object up by name and rewrite the positions
 * inside its range, so it must have been added first; an unknown name is ignored. A changed
 * position or visibility resets framesAtRest, while tile changes raise tilesChanged_.
 */
#include "game/display/SceneGeometry.h"
#include "game/display/SceneView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zorbel::display {

namespace {

constexpr std::uint32_t kTileColour = 0xAAAAAAAA;

// Adding and looking up both cut names here, so an overlong name still finds its object, and two
// names that agree in their first kMaxNameLength characters count as the same.
std::string clippedName(std::string_view name) {
    return std::string(name.substr(0, SceneObject::kMaxNameLength));
}

SceneVertex makeVertex(glm::vec3 position, glm::vec3 normal, std::uint32_t colour, glm::vec2 uv) {
    return {position.x, position.y, position.z, normal.x, normal.y, normal.z, colour, uv.x, uv.y};
}

// Only y follows the angle, in radians, and the result is not of unit length: angle 0 gives (1, 0,
// -1), about 1.41 long.
glm::vec3 curvedNormal(long double angle) {
    return {1.0f, static_cast<float>(std::sin(angle)), -1.0f};
}

void setPosition(SceneVertex& vertex, glm::vec3 position) {
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
}

} // namespace

// The slot is not checked here, so callers must keep it within 0..kTileSlots - 1.
const SceneVertex* SceneView::tileVertices(int slot) const {
    return &tileVertices_[static_cast<std::size_t>(slot) * kVerticesPerTile];
}

void SceneView::setTileCount(int count) {
    // An index rather than a count: after setTileCount(0) the next addTile fills slot 1.
    lastTile_ = std::clamp(count, 0, kTileSlots - 1);
    tilesChanged_ = true;
}

void SceneView::addTile(float x, float z, float size) {
    if (lastTile_ + 1 >= kTileSlots) {
        return;
    }
    ++lastTile_;
    tilesChanged_ = true;
    // Only the size loses its fraction, not x or z: 2.9 gives a tile 2 units wide.
    const float s = std::trunc(size);
    const glm::vec3 up{0, 1, 0};
    SceneVertex* slot = &tileVertices_[static_cast<std::size_t>(lastTile_) * kVerticesPerTile];
    slot[0] = makeVertex({x, 0, z}, up, kTileColour, {0, 1});
    slot[1] = makeVertex({x, 0, z + s}, up, kTileColour, {0, 0});
    slot[2] = makeVertex({x + s, 0, z}, up, kTileColour, {1, 1});
    slot[3] = makeVertex({x + s, 0, z + s}, up, kTileColour, {1, 0});
}

// Builders that would overflow the object array add nothing.
SceneObject* SceneView::appendObject(std::string_view name, int vertices, PrimitiveKind kind,
                                     int texture) {
    if (vertices <= 0 || vertexCount_ + vertices > kObjectVertexCapacity) {
        return nullptr;
    }
    // The range starts at the old vertexCount_, so the push must come before the count grows: with
    // 10 vertices in use, an object of 4 gets first 10 and the next one starts at 14. Duplicate
    // names are not refused; findObject then returns the earlier object.
    objects_.push_back({clippedName(name), true, vertexCount_, vertices, kind, texture});
    vertexCount_ += vertices;
    return &objects_.back();
}

// A cone or a sphere: each point's normal follows the curve at its angle.
void SceneView::appendCurvedShape(std::string_view name, PrimitiveKind kind,
                                  const std::vector<ShapePoint>& points, std::uint32_t colour) {
    const SceneObject* object = appendObject(name, static_cast<int>(points.size()), kind, -1);
    if (!object) {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        objectVertices_[object->first + i] =
            makeVertex(points[i].position, curvedNormal(points[i].angle), colour, {0, 0});
    }
}

SceneObject* SceneView::findObject(std::string_view name) {
    return const_cast<SceneObject*>(std::as_const(*this).findObject(name));
}

const SceneObject* SceneView::findObject(std::string_view name) const {
    const std::string key = clippedName(name);
    auto found = std::find_if(objects_.begin(), objects_.end(),
                              [&](const SceneObject& object) { return object.name == key; });
    return found == objects_.end() ? nullptr : &*found;
}

void SceneView::addCone(std::string_view name, std::uint32_t colour, glm::vec3 centre, float top,
                        float radius, int segments) {
    appendCurvedShape(name, PrimitiveKind::Fan, conePoints(centre, top, radius, segments, 0),
                      colour);
}

// An object whose positions really change starts to count as moving.
template <typename Points, typename PositionOf>
void SceneView::rewritePositions(SceneObject& object, const Points& points, PositionOf positionOf) {
    // A differing point count cannot spill into the next object's range: for an object of 10
    // vertices, 12 points write 10, and 8 points leave the last 2 where they were.
    const std::size_t n = std::min<std::size_t>(points.size(), object.count);
    for (std::size_t i = 0; i < n; ++i) {
        SceneVertex& vertex = objectVertices_[object.first + i];
        const glm::vec3 position = positionOf(points[i]);
        if (vertex.x != position.x || vertex.y != position.y || vertex.z != position.z) {
            setPosition(vertex, position);
            object.framesAtRest = 0;
        }
    }
}

void SceneView::moveCone(std::string_view name, glm::vec3 centre, float top, float radius,
                         int segments) {
    // addCone passes 0 for this argument, so a cone moved with the very values it was built from
    // need not keep its positions.
    constexpr float kRaisedApex = 20;
    if (SceneObject* object = findObject(name)) {
        rewritePositions(*object, conePoints(centre, top, radius, segments, kRaisedApex),
                         [](const ShapePoint& point) { return point.position; });
    }
}

void SceneView::addSphere(std::string_view name, std::uint32_t colour, glm::vec3 centre,
                          float radius, int segments) {
    appendCurvedShape(name, PrimitiveKind::Strip, spherePoints(centre, radius, segments), colour);
}

void SceneView::moveSphere(std::string_view name, glm::vec3 centre, float radius, int segments) {
    if (SceneObject* object = findObject(name)) {
        rewritePositions(*object, spherePoints(centre, radius, segments),
                         [](const ShapePoint& point) { return point.position; });
    }
}

void SceneView::addArrow(std::string_view name, std::uint32_t colour, float angle,
                         glm::vec3 position) {
    const auto points = arrowPoints(angle, position);
    const SceneObject* object = appendObject(name, points.size(), PrimitiveKind::Strip, -1);
    if (!object) {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The angle goes into the points only; every arrow vertex gets the normal (1, 0, -1).
        objectVertices_[object->first + i] = makeVertex(points[i], curvedNormal(0), colour, {0, 0});
    }
}

void SceneView::moveArrow(std::string_view name, bool visible, float angle, glm::vec3 position) {
    if (SceneObject* object = findObject(name)) {
        rewritePositions(*object, arrowPoints(angle, position),
                         [](const glm::vec3& point) { return point; });
        // Positions are updated even for a hidden arrow. Showing or hiding it resets the rest
        // count although it may not have moved.
        if (object->visible != visible) {
            object->visible = visible;
            object->framesAtRest = 0;
        }
    }
}

// Corner i takes uv i. Corners must be ordered so that (second - first) x (third - first) points
// along the normal; for the front quad, (0, s, 0) x (s, 0, 0) gives (0, 0, -s*s).
void SceneView::appendQuad(std::string_view name, int texture,
                           const std::array<glm::vec3, 4>& corners,
                           const std::array<glm::vec2, 4>& uv, glm::vec3 normal,
                           std::uint32_t colour) {
    const SceneObject* object = appendObject(name, 4, PrimitiveKind::Strip, texture);
    if (!object) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        objectVertices_[object->first + i] = makeVertex(corners[i], normal, colour, uv[i]);
    }
}

namespace {
constexpr std::array<glm::vec2, 4> kQuadUv{{{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
}

void SceneView::addFrontQuad(std::string_view name, int texture, glm::vec3 c, float s) {
    appendQuad(
        name, texture,
        {{{c.x, c.y, c.z}, {c.x, c.y + s, c.z}, {c.x + s, c.y, c.z}, {c.x + s, c.y + s, c.z}}},
        kQuadUv, {0, 0, -1}, 0x00AAAAAA);
}

void SceneView::addFloorQuad(std::string_view name, int texture, glm::vec3 c, float s) {
    appendQuad(
        name, texture,
        {{{c.x, c.y, c.z}, {c.x, c.y, c.z + s}, {c.x + s, c.y, c.z}, {c.x + s, c.y, c.z + s}}},
        kQuadUv, {0, 1, 0}, 0xFFAAAAAA);
}

// Here c is the lower corner at the larger z: c.z = 5 and s = 2 cover z from 3 to 5.
void SceneView::addLeftFacingQuad(std::string_view name, int texture, glm::vec3 c, float s) {
    appendQuad(
        name, texture,
        {{{c.x, c.y, c.z}, {c.x, c.y + s, c.z}, {c.x, c.y, c.z - s}, {c.x, c.y + s, c.z - s}}},
        kQuadUv, {-1, 0, 0}, 0xFFFFFFFF);
}

// Covers the same square as addLeftFacingQuad but starts at the c.z - s edge, which reverses the
// winding so that it faces +x. The uv list is reordered to match, so each corner keeps the texture
// coordinate it has there.
void SceneView::addRightFacingQuad(std::string_view name, int texture, glm::vec3 c, float s) {
    appendQuad(
        name, texture,
        {{{c.x, c.y, c.z - s}, {c.x, c.y + s, c.z - s}, {c.x, c.y, c.z}, {c.x, c.y + s, c.z}}},
        {{{1, 1}, {1, 0}, {0, 1}, {0, 0}}}, {1, 0, 0}, 0xFFFFFFFF);
}

} // namespace zorbel::display
