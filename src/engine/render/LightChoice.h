#pragma once
// The point and spot lights of a frame, and which few of them light one draw.
// A phone's fragment budget takes only a handful of lights per pixel, so each
// draw gets the ones reaching deepest into it.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct FrameLight {
    glm::vec3 position{0.0f};
    float range = 0.0f;
    glm::vec3 color{0.0f};  // colour × intensity
    // A spot's direction and the cosine of its half angle; a point light's is (0, 0, 0, -2), lit all round.
    glm::vec4 cone{0.0f, 0.0f, 0.0f, -2.0f};
};

// Indices fit the draw's 16-bit slots; lights past this many in one frame are left out.
inline constexpr std::size_t kMaxFrameLights = 65535;

// Writes to `out` the indices of at most `max` lights whose range reaches the sphere
// (xyz centre, w radius) and, for a spot, whose cone takes in some of it, the one
// reaching deepest first; returns how many.
int ChooseLights(const glm::vec4& sphere, const std::vector<FrameLight>& lights, std::uint16_t* out, int max);

}  // namespace engine
