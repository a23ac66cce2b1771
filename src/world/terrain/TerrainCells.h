#pragma once
// Maps the cells of a square grid laid over a terrain (alpha map, tree density)
// onto its height map. When the grid has the height map's resolution, cell (x, y)
// is height sample (x, y) exactly; otherwise the cell takes the height at the same
// fraction of the way across, so a coarser or finer grid still covers the whole
// terrain.

#include "engine/terrain/TerrainData.h"

#include <glm/glm.hpp>

namespace world {

class TerrainCells {
public:
    TerrainCells(const engine::TerrainData& terrain, int gridResolution)
        : terrain_(terrain),
          step_(gridResolution > 1
                    ? static_cast<float>(terrain.HeightmapResolution() - 1) / static_cast<float>(gridResolution - 1)
                    : 0.0f) {}

    // Height-map sample coordinates (column, row) of cell (x, y).
    glm::vec2 Sample(int x, int y) const { return {x * step_, y * step_}; }
    // Height in metres above the terrain's origin at cell (x, y).
    float Height(int x, int y) const {
        const glm::vec2 s = Sample(x, y);
        return terrain_.GetHeightAtSample(s.x, s.y);
    }

private:
    const engine::TerrainData& terrain_;
    float step_;
};

}  // namespace world
