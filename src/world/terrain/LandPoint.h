#pragma once
// Random points on the island's land: the island generator's search, shared
// with the running game's scattering of loot so both mean the same by "land".

#include "engine/terrain/TerrainData.h"

#include <glm/glm.hpp>

#include <optional>

namespace world {

// A point (x, 0, z) in terrain units whose ground lies above `water` and below
// half the terrain's height and that `accept` takes; none when `tries` draws all
// miss. `draw(lo, hi)` gives a real number between its ends.
template <typename Draw, typename Accept>
std::optional<glm::vec3> RandomPointOnLand(const engine::TerrainData& terrain, float water, int tries, Draw&& draw,
                                           Accept&& accept) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        const float x = draw(0.0f, terrain.size.x);
        const float z = draw(0.0f, terrain.size.z);
        const glm::vec3 at(x, 0.0f, z);
        const float height = terrain.SampleHeight(terrain.origin + at);
        if (height > water && height - terrain.origin.y < terrain.size.y * 0.5f && accept(at)) return at;
    }
    return std::nullopt;
}

}  // namespace world
