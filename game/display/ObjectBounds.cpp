#include "game/display/ObjectBounds.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace zorbel::display {

namespace {

// Pixels a triangle's fragments may lie outside its vertices' box.
constexpr float kPixelMargin = 2;
// Depths (of the range -1 to 1) closer than this may end up equal in a 24-bit depth buffer.
constexpr float kDepthMargin = 1e-5f;
// Scene units two surfaces must be apart to keep their depths apart in a 24-bit depth buffer
// with the near plane at 1: the step is distance squared over 2^24, 7 units at the far corner
// of the room.
constexpr float kSceneMargin = 10;
// Closer to the eye than the near plane at 1.
constexpr float kBehindCamera = 0.5f;

bool apart(glm::vec3 lowA, glm::vec3 highA, glm::vec3 lowB, glm::vec3 highB) {
    for (int axis = 0; axis < 3; ++axis) {
        if (lowA[axis] > highB[axis] + kSceneMargin || lowB[axis] > highA[axis] + kSceneMargin) {
            return true;
        }
    }
    return false;
}

} // namespace

bool ObjectBounds::mayMeet(const ObjectBounds& other) const {
    return screen.intersects(other.screen) && nearDepth <= other.farDepth + kDepthMargin &&
           other.nearDepth <= farDepth + kDepthMargin && !apart(low, high, other.low, other.high);
}

ObjectBounds boundsOf(const SceneVertex* vertices, int count, const glm::mat4& transform,
                      QSize screen) {
    constexpr float kMax = std::numeric_limits<float>::max();
    ObjectBounds bounds{QRect(), kMax, -kMax, glm::vec3(kMax), glm::vec3(-kMax)};
    glm::vec2 low(kMax);
    glm::vec2 high(-kMax);
    int behind = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 point(vertices[i].x, vertices[i].y, vertices[i].z);
        bounds.low = glm::min(bounds.low, point);
        bounds.high = glm::max(bounds.high, point);
        const glm::vec4 clip = transform * glm::vec4(point, 1.0f);
        if (clip.w < kBehindCamera) {
            ++behind;
            continue;
        }
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        low = glm::min(low, glm::vec2(ndc));
        high = glm::max(high, glm::vec2(ndc));
        bounds.nearDepth = std::min(bounds.nearDepth, ndc.z);
        bounds.farDepth = std::max(bounds.farDepth, ndc.z);
    }
    const QRect whole(QPoint(0, 0), screen);
    if (behind == count) {
        return {};
    }
    if (behind > 0) {
        bounds.screen = whole;
        bounds.nearDepth = -kMax;
        bounds.farDepth = kMax;
        return bounds;
    }
    const auto pixelX = [&](float ndc) {
        return (ndc + 1) / 2 * screen.width();
    };
    const auto pixelY = [&](float ndc) {
        return (ndc + 1) / 2 * screen.height();
    };
    bounds.screen = QRect(QPoint(static_cast<int>(std::floor(pixelX(low.x) - kPixelMargin)),
                                 static_cast<int>(std::floor(pixelY(low.y) - kPixelMargin))),
                          QPoint(static_cast<int>(std::ceil(pixelX(high.x) + kPixelMargin)),
                                 static_cast<int>(std::ceil(pixelY(high.y) + kPixelMargin)))) &
                    whole;
    return bounds;
}

} // namespace zorbel::display
