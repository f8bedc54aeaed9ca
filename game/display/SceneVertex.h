#pragma once

#include <cstdint>
#include <string>

namespace zorbel::display {

// One vertex of both vertex buffers: the interleaved 40-byte layout the renderer streams as is.
struct SceneVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    std::uint32_t colour = 0; // ARGB, alpha in the top byte
    float u = 0, v = 0;
    std::uint32_t unused = 0;
};
static_assert(sizeof(SceneVertex) == 40, "the vertex buffers rely on a 40-byte stride");

enum class PrimitiveKind : std::int32_t { Strip = 1, Fan = 2, List = 3 };

// A named run of vertices in the object vertex array.
struct SceneObject {
    static constexpr std::size_t kMaxNameLength = 32;

    std::string name;
    bool visible = true;
    std::int32_t first = 0;
    std::int32_t count = 0;
    PrimitiveKind kind = PrimitiveKind::Strip;
    std::int32_t texture = -1; // -1: drawn with the texture that is current
    // Frames drawn since its vertices or visibility last changed, counted up to a limit.
    std::int32_t framesAtRest = 0;
    // Drawn into the view's still scene, as it was then.
    bool inStillScene = false;
    // Drawn with a white wire frame over it.
    bool highlighted = false;
};

} // namespace zorbel::display
