#include "engine/render/LightChoice.h"

#include <algorithm>
#include <utility>

namespace engine {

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
        if (gap >= sphere.w) continue;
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
