/*
 * Projects an object's vertices into window space once, then tests the point against each triangle
 * the primitive kind forms from them and keeps the smallest depth. Strips and fans share vertices
 * between triangles, so projecting up front avoids repeating the matrix work. Visibility plays no
 * part here; the caller has to check it.
 */
#include "game/display/ObjectHit.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace zorbel::display {

namespace {

// A vertex in window pixels with its depth; invalid behind the camera.
struct WindowPoint {
    glm::vec3 at;
    bool valid;
};

WindowPoint toWindow(const SceneVertex& v, const glm::mat4& transform, QSize window) {
    const glm::vec4 clip = transform * glm::vec4(v.x, v.y, v.z, 1.0f);
    // Must come before the division: w = 0 would divide by zero, and a negative w would mirror the
    // vertex through the centre of the window.
    if (clip.w <= 0) {
        return {{}, false};
    }
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Window y grows downwards, hence the flipped sign: in an 800 x 600 window ndc (0, 0.5) lands
    // at (400, 150).
    return {{(1 + ndc.x) * window.width() / 2, (1 - ndc.y) * window.height() / 2, ndc.z}, true};
}

// Depth is linear across a triangle in window space.
std::optional<float> hitTriangle(const WindowPoint& a, const WindowPoint& b, const WindowPoint& c,
                                 QPointF point) {
    if (!a.valid || !b.valid || !c.valid) {
        return std::nullopt;
    }
    // Twice the signed area. Its sign cancels out in the weights below, so both windings can be
    // hit.
    const double area =
        (b.at.x - a.at.x) * (c.at.y - a.at.y) - (c.at.x - a.at.x) * (b.at.y - a.at.y);
    if (area == 0) {
        return std::nullopt;
    }
    const double px = point.x();
    const double py = point.y();
    const double wa = ((b.at.x - px) * (c.at.y - py) - (c.at.x - px) * (b.at.y - py)) / area;
    const double wb = ((c.at.x - px) * (a.at.y - py) - (a.at.x - px) * (c.at.y - py)) / area;
    const double wc = 1 - wa - wb;
    // A weight of zero still counts as covered, which keeps points on an edge or corner.
    if (wa < 0 || wb < 0 || wc < 0) {
        return std::nullopt;
    }
    return static_cast<float>(wa * a.at.z + wb * b.at.z + wc * c.at.z);
}

} // namespace

std::optional<float> nearestHit(const SceneVertex* vertices, int count, PrimitiveKind kind,
                                const glm::mat4& transform, QSize window, QPointF point) {
    std::vector<WindowPoint> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back(toWindow(vertices[i], transform, window));
    }
    std::optional<float> nearest;
    const auto consider = [&](int a, int b, int c) {
        const auto depth = hitTriangle(points[a], points[b], points[c], point);
        if (depth && (!nearest || *depth < *nearest)) {
            nearest = depth;
        }
    };
    switch (kind) {
    case PrimitiveKind::Strip:
        for (int i = 0; i + 2 < count; ++i) {
            consider(i, i + 1, i + 2);
        }
        break;
    case PrimitiveKind::Fan:
        for (int i = 1; i + 1 < count; ++i) {
            consider(0, i, i + 1);
        }
        break;
    case PrimitiveKind::List:
        // With 7 vertices the triangles start at 0 and 3, and the last vertex is ignored.
        for (int i = 0; i + 2 < count; i += 3) {
            consider(i, i + 1, i + 2);
        }
        break;
    }
    return nearest;
}

} // namespace zorbel::display
