#include "engine/render/LightChoice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// False when the sphere lies wholly outside a spot's cone: a beam held ahead
// should not put every draw behind the player through the lit loop.
bool InCone(const FrameLight& l, const glm::vec4& sphere) {
    const float cosHalf = l.cone.w;
    if (cosHalf < 0.0f) return true;  // lit all round, or wider than a half turn: not worth the test
    const glm::vec3 v = glm::vec3(sphere) - l.position;
    const float d = glm::length(v);
    if (d <= sphere.w) return true;
    // Within the half angle widened by the angle the sphere fills as seen from the light.
    const float sinR = sphere.w / d, cosR = std::sqrt(1.0f - sinR * sinR);
    const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - cosHalf * cosHalf));
    const float cosWidened = cosHalf * cosR - sinHalf * sinR;  // both under a quarter turn: no wrap
    return glm::dot(v, glm::vec3(l.cone)) >= cosWidened * d;
}
}  // namespace

int ChooseLights(const glm::vec4& sphere, const std::vector<FrameLight>& lights, std::uint16_t* out, int max) {
    if (max <= 0) return 0;
    // Kept sorted by how far each light falls short of the centre: an insertion into a handful.
    constexpr int kRoom = 16;
    std::pair<float, std::uint16_t> best[kRoom];
    max = std::min(max, kRoom);
    int n = 0;
    const size_t count = std::min(lights.size(), kMaxFrameLights);
    for (size_t i = 0; i < count; ++i) {
        const FrameLight& l = lights[i];
        const float gap = glm::distance(l.position, glm::vec3(sphere)) - l.range;
        if (gap >= sphere.w || !InCone(l, sphere)) continue;
        const std::pair<float, std::uint16_t> entry{gap, static_cast<std::uint16_t>(i)};
        if (n < max) best[n++] = entry;
        else if (entry.first < best[n - 1].first) best[n - 1] = entry;
        else continue;
        for (int k = n - 1; k > 0 && best[k].first < best[k - 1].first; --k) std::swap(best[k], best[k - 1]);
    }
    for (int k = 0; k < n; ++k) out[k] = best[k].second;
    return n;
}

}  // namespace engine
