#pragma once
// Paints ground texture layers over a terrain by height or slope: each layer covers
// the ones before it by its own weight. Also records each layer's tint ("_Color<i>")
// and bump map ("_Bump<i>") among the terrain's shader values.

#include "engine/terrain/TerrainData.h"
#include "world/terrain/TTexture.h"

#include <functional>
#include <vector>

namespace world {

class TerrainTexturing {
public:
    // The terrain's splat layers become `textures` in order. `onProgress` (optional)
    // hears the fraction of alpha-map columns done.
    static void GenerateTexture(engine::TerrainData& terrain, const std::vector<TTexture>& textures,
                                const std::function<void(float)>& onProgress = {});

    // The weights of one cell's layers for its relative height (0..1) and slope in degrees.
    static void WeighCell(const std::vector<TTexture>& textures, float relativeHeight, float steepness,
                          std::vector<float>& weights);
};

}  // namespace world
