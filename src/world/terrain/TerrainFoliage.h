#pragma once
// Plants a terrain: trees of two kinds where a noise-driven density, the slope and
// the water level allow, and two kinds of grass everywhere. Random draws come from
// the engine's random numbers, so a seeded run plants the same forest.

#include "engine/terrain/TerrainData.h"

#include <functional>

namespace world {

class TerrainFoliage {
public:
    // Trees stand only on slopes below this many degrees; 0 stands for 70.
    static inline float maxSteepness = 0.0f;
    // Trees stand only above this height, in the terrain's height units (metres above its origin).
    static inline float waterLevel = 0.0f;

    // Tree templates and grass textures, by resource path.
    static constexpr const char* kBigTree = "BigTree";
    static constexpr const char* kTree = "Tree";
    static constexpr const char* kGrass = "Grass";
    static constexpr const char* kGrass2 = "Grass2";
    static constexpr int kGrassDensity = 10;

    // Plants the trees (grass is a separate call). `onProgress` (optional) hears the
    // fraction of density-grid columns done.
    static void GenerateFoliage(engine::TerrainData& terrain, const std::function<void(float)>& onProgress = {});
    static void ClearTrees(engine::TerrainData& terrain);
    static void GenerateGrass(engine::TerrainData& terrain);
    static void ClearGrass(engine::TerrainData& terrain);

private:
    static void GenerateTrees(engine::TerrainData& terrain, const std::function<void(float)>& onProgress);
};

}  // namespace world
