#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace zorbel::display {

// Point lists of the engine's shapes. All angles use this float32 value of pi, not the exact
// constant, so that loop ends and vertex positions come out the way the scene expects.
inline constexpr float kStoredPi = 3.141592f;

// A shape point with the angle its normal (1, sin angle, -1) is made from.
struct ShapePoint {
    glm::vec3 position;
    long double angle = 0;
};

// Apex first, then one rim point per segment; apexLift raises the apex above its resting height.
std::vector<ShapePoint> conePoints(glm::vec3 centre, float top, float radius, int segments,
                                   float apexLift);
// Columns of point pairs along a strip over the sphere.
std::vector<ShapePoint> spherePoints(glm::vec3 centre, float radius, int segments);
// The 12 strip points of the flat arrow, tip at position, rotated about the z axis.
std::vector<glm::vec3> arrowPoints(float angle, glm::vec3 position);

} // namespace zorbel::display
