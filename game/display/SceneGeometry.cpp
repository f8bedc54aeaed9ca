/*
 * Computes the points of cones, spheres and flat arrows in scene units, without keeping any state.
 * How many points come out depends on the segment count alone, and is fixed for the arrow, so a
 * shape moved with the segment count it was built with matches its stored vertices one for one.
 */
#include "game/display/SceneGeometry.h"

#include <array>
#include <cmath>

namespace zorbel::display {

std::vector<ShapePoint> conePoints(glm::vec3 centre, float top, float radius, int segments,
                                   float apexLift) {
    // top is not the apex: half of top - centre.y goes above the centre and half below. With
    // centre.y 34 and top 100 the rim lies at 1 and the apex at 67 plus apexLift.
    const long double halfHeight = (static_cast<long double>(top) - centre.y) / 2;
    std::vector<ShapePoint> points;
    points.reserve(segments + 1);
    points.push_back(
        {{centre.x, static_cast<float>(centre.y + halfHeight + apexLift), centre.z}, 0});
    // Ten segments put the rim points at 0 to 324 degrees, 36 apart.
    for (int k = 1; k <= segments; ++k) {
        const long double theta = 2.0L * kStoredPi * (k - 1) / segments;
        points.push_back({{static_cast<float>(centre.x + radius * std::sin(theta)),
                           static_cast<float>(centre.y - halfHeight),
                           static_cast<float>(centre.z + radius * std::cos(theta))},
                          theta});
    }
    return points;
}

namespace {

// theta is measured from the z axis, so the poles lie in front and behind, not above and below.
glm::vec3 spherePoint(glm::vec3 centre, float radius, long double theta, long double phi) {
    return {static_cast<float>(centre.x + radius * std::sin(theta) * std::cos(phi)),
            static_cast<float>(centre.y + radius * std::sin(theta) * std::sin(phi)),
            static_cast<float>(centre.z + radius * std::cos(theta))};
}

} // namespace

std::vector<ShapePoint> spherePoints(glm::vec3 centre, float radius, int segments) {
    const long double fullTurn = 2.0L * kStoredPi;
    const long double phiStep = fullTurn / segments;
    const long double thetaStep = static_cast<long double>(kStoredPi) / segments;
    std::vector<ShapePoint> points;
    // The loop variables are float32 on purpose: their rounding decides the last step.
    for (float phi = 0; phi <= fullTurn; phi = static_cast<float>(phi + phiStep)) {
        for (float theta = 0; theta <= kStoredPi; theta = static_cast<float>(theta + thetaStep)) {
            points.push_back({spherePoint(centre, radius, theta, phi), theta});
            points.push_back({spherePoint(centre, radius, theta, phi + phiStep), theta});
        }
    }
    return points;
}

std::vector<glm::vec3> arrowPoints(float angle, glm::vec3 position) {
    constexpr float kScale = 0.3f;
    constexpr float kPlaneZ = -20;
    constexpr std::array<glm::vec2, 7> kOutline{
        {{0, 0}, {100, 100}, {100, -100}, {100, 60}, {300, 60}, {300, -60}, {100, -60}}};
    // Points 0 to 2 form the head, 3 to 6 the shaft. Repeated indices join both into one strip,
    // and the linking triangles stay inside the outline.
    constexpr std::array<int, 12> kStripOrder{0, 1, 2, 0, 3, 4, 6, 3, 4, 5, 6, 4};
    // At 3/4 pi the middle of the shaft's end, 90 units along x after scaling, turns to about
    // (-63.6, 63.6).
    const long double c = std::cos(static_cast<long double>(angle));
    const long double s = std::sin(static_cast<long double>(angle));
    std::vector<glm::vec3> points;
    points.reserve(kStripOrder.size());
    for (int index : kStripOrder) {
        const long double x = kOutline[index].x * kScale;
        const long double y = kOutline[index].y * kScale;
        points.push_back({static_cast<float>(x * c - y * s + position.x),
                          static_cast<float>(x * s + y * c + position.y),
                          kPlaneZ * kScale + position.z});
    }
    return points;
}

} // namespace zorbel::display
