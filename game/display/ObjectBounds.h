#pragma once

#include "game/display/SceneVertex.h"

#include <QRect>
#include <QSize>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace zorbel::display {

// Where an object lies in the scene, and where on the screen (in OpenGL's pixels, origin bottom
// left) and at which depths its fragments can land, with margins for rounding. Two objects whose
// bounds are apart never meet at one depth in one pixel, so the order they are drawn in cannot
// change the picture.
struct ObjectBounds {
    QRect screen;
    float nearDepth = 0;
    float farDepth = 0;
    glm::vec3 low{0};
    glm::vec3 high{0};

    bool isEmpty() const { return screen.isEmpty(); }
    bool mayMeet(const ObjectBounds& other) const;
};

// The bounds of `count` vertices under that transform. Wholly behind the camera they are empty;
// partly behind, they cover the whole screen at every depth.
ObjectBounds boundsOf(const SceneVertex* vertices, int count, const glm::mat4& transform,
                      QSize screen);

} // namespace zorbel::display
