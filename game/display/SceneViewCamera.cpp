/*
 * Holds the camera and light settings and maps between world points and window points. Setters
 * only store a value and request a frame; renderFrame() then rebuilds the view matrix through
 * updateView(). Picking and projecting use that stored matrix, so a camera change does not affect
 * them until a frame has been drawn.
 */
#include "game/display/ObjectHit.h"
#include "game/display/SceneView.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace zorbel::display {

namespace {

constexpr float kNearPlane = 1;
constexpr float kFarPlane = 400000;
constexpr glm::vec3 kCameraTarget{0, 0, 200};

} // namespace

void SceneView::setEyeX(float x) {
    eyeX_ = x;
    requestFrame();
}

void SceneView::setEyeY(float y) {
    eyeY_ = y;
    requestFrame();
}

void SceneView::setDistance(std::int32_t distance) {
    distance_ = distance;
    requestFrame();
}

glm::vec3 SceneView::eyePosition() const {
    // A larger distance moves the eye away from the target: base -1200 and distance 300 put it at
    // z = -1500.
    return {eyeX_, eyeY_, eyeZBase_ - static_cast<float>(distance_)};
}

// Lights, material and render states are set again with the next frame.
template <typename T> void SceneView::changeLight(T& setting, T value) {
    setting = value;
    // renderFrame() also redraws the still scene on this sign, as its pixels hold the old
    // lighting.
    lightsReady_ = false;
    requestFrame();
}

void SceneView::setLightY(float y) {
    changeLight(lightY_, y);
}

void SceneView::setDiffuse(double factor) {
    changeLight(diffuse_, factor);
}

void SceneView::setAmbient(double factor) {
    changeLight(ambient_, factor);
}

void SceneView::setSpecular(double factor) {
    changeLight(specular_, factor);
}

void SceneView::setEmissive(double factor) {
    changeLight(emissive_, factor);
}

void SceneView::setLightIntensity(double value) {
    changeLight(intensity_, value);
}

void SceneView::setLightAmount(float value) {
    changeLight(amount_, value);
}

void SceneView::setPower(double value) {
    changeLight(power_, value);
}

void SceneView::updateView() {
    view_ = glm::lookAtLH(eyePosition(), kCameraTarget, glm::vec3(0, 1, 0));
}

float SceneView::aspect() const {
    // The lower limit of 1 avoids a division by zero while the widget has no height.
    return static_cast<float>(std::max(width(), 1)) / static_cast<float>(std::max(height(), 1));
}

// The object must be one of this view's, since its first index points into objectVertices_. The
// point is in widget coordinates, not device pixels.
std::optional<float> SceneView::depthAt(const SceneObject& object, QPoint window) const {
    if (!object.visible) {
        return std::nullopt;
    }
    // The pixel's centre, as the rasteriser samples it.
    return nearestHit(&objectVertices_[object.first], object.count, object.kind, pickingTransform(),
                      size(), QPointF(window) + QPointF(0.5, 0.5));
}

void SceneView::setHighlighted(SceneObject& object, bool on) {
    if (object.highlighted != on) {
        object.highlighted = on;
        requestFrame();
    }
}

// Depth from 0 to 1, as Direct3D projects.
glm::mat4 SceneView::pickingTransform() const {
    return glm::perspectiveLH_ZO(fieldOfView_, aspect(), kNearPlane, kFarPlane) * view_;
}

QPoint SceneView::projectPoint(glm::vec3 point) const {
    const glm::vec4 clip = pickingTransform() * glm::vec4(point, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // This also rejects points behind the camera: at w = -100 the depth is about 1 + 1/100 = 1.01.
    // The negated comparison catches NaN as well.
    if (!(ndc.z < 1.0f)) {
        return {-1, -1};
    }
    const double x = (1.0 + ndc.x) * width() / 2.0;
    const double y = (1.0 - ndc.y) * height() / 2.0;
    // Points outside the window keep their outside coordinates. Truncation goes towards zero, so x
    // = -0.4 becomes 0.
    return {static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}

// Drawing needs OpenGL's clip depth of -1 to 1. Only depth differs from pickingTransform(), so x
// and y agree between drawing and picking.
glm::mat4 SceneView::projection() const {
    return glm::perspectiveLH_NO(fieldOfView_, aspect(), kNearPlane, kFarPlane);
}

} // namespace zorbel::display
