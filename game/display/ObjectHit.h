#pragma once

#include "game/display/SceneVertex.h"

#include <QPointF>
#include <QSize>
#include <glm/mat4x4.hpp>
#include <optional>

namespace zorbel::display {

// The depth (-1 near to 1 far) at which the nearest triangle of an object's run of vertices
// covers a window point (origin top left), drawn as the given primitive kind under that
// transform; none when no triangle covers it. Triangles that reach behind the camera are passed
// over.
std::optional<float> nearestHit(const SceneVertex* vertices, int count, PrimitiveKind kind,
                                const glm::mat4& transform, QSize window, QPointF point);

} // namespace zorbel::display
