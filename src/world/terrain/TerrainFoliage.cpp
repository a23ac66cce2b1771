/*
 * Plants trees in two passes: it first walks a grid of the alpha map's resolution, keeping a
 * position where noise, slope and height allow, then turns the kept positions into tree instances.
 * Grass is simpler, with one constant density written over each detail layer. The draws come from
 * the engine's shared random numbers, so their order is part of the result: two noise seeds, three
 * draws per cell, then three per tree.
 */
#include "world/terrain/TerrainFoliage.h"

#include "engine/core/Random.h"
#include "world/terrain/Noise.h"
#include "world/terrain/TerrainCells.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace world {
namespace {

// With a lacunarity below 1, each further octave is broader than the last: 0.01 with 0.1 puts the
// second octave at 0.001.
void SetUpDensity(noise::module::Perlin& p, double frequency, int octaves, double lacunarity) {
    p.SetSeed(engine::Random::Range(0, INT_MAX));
    p.SetFrequency(frequency);
    p.SetOctaveCount(octaves);
    p.SetPersistence(0.66);
    p.SetLacunarity(lacunarity);
}

}  // namespace

void TerrainFoliage::GenerateFoliage(engine::TerrainData& terrain, const std::function<void(float)>& onProgress) {
    GenerateTrees(terrain, onProgress);
}

void TerrainFoliage::GenerateTrees(engine::TerrainData& terrain, const std::function<void(float)>& onProgress) {
    terrain.SetTreeInstances({});
    terrain.SetTreePrototypes({kBigTree, kTree});

    noise::module::Perlin first, second;
    SetUpDensity(first, 0.01, 6, 0.1);
    SetUpDensity(second, 0.015, 2, 0.2);
    // Written back to the static member, so 70 stays in force for later calls too.
    if (maxSteepness == 0.0f) maxSteepness = 70.0f;

    const int res = terrain.AlphamapResolution();
    const float width = static_cast<float>(res);
    const TerrainCells cells(terrain, res);
    std::vector<glm::vec3> planted;
    for (int x = 0; x < res; ++x) {
        for (int y = 0; y < res; ++y) {
            const float density = static_cast<float>(std::max(first.GetValue(x, y, 0), second.GetValue(x, y, 0)));
            const float height = cells.Height(x, y);
            // Clamped so that border cells keep their trees on the terrain.
            const float px = std::clamp((x + engine::Random::Range(-1.0f, 1.0f)) / width, 0.0f, 1.0f);
            const float pz = std::clamp((y + engine::Random::Range(-1.0f, 1.0f)) / width, 0.0f, 1.0f);
            const float steepness = terrain.GetSteepness(px, pz);
            const float r = engine::Random::Range(0.0f, 1.0f);
            // Twice the density is the chance of a tree: 0.25 plants about half the cells, and 0
            // or less plants none. The height is the cell's own, not that of the shifted spot, and
            // is stored as a fraction of the terrain's height.
            if (r > 1.0f - 2.0f * density && steepness < maxSteepness && height > waterLevel)
                planted.emplace_back(px, height / terrain.size.y, pz);
        }
        if (onProgress) onProgress(static_cast<float>(x + 1) / width);
    }

    std::vector<engine::TreeInstance> trees;
    trees.reserve(planted.size());
    for (const glm::vec3& position : planted) {
        engine::TreeInstance tree;
        tree.position = position;
        tree.prototypeIndex = engine::Random::Range(0, 2);
        // Heights run from 0.75 to 1.5 and widths from 0.5 to 1.25.
        tree.heightScale = 1.0f + engine::Random::Range(-0.25f, 0.5f);
        tree.widthScale = 1.0f + engine::Random::Range(-0.5f, 0.25f);
        trees.push_back(tree);  // white, unlit colour and no rotation by default
    }
    terrain.SetTreeInstances(std::move(trees));
}

void TerrainFoliage::ClearTrees(engine::TerrainData& terrain) { terrain.SetTreePrototypes({}); }

void TerrainFoliage::GenerateGrass(engine::TerrainData& terrain) {
    terrain.SetDetailPrototypes({kGrass, kGrass2});
    for (int layer = 0; layer < static_cast<int>(terrain.DetailLayers().size()); ++layer) {
        // Starting from the layer's present contents keeps its size; only the values change.
        std::vector<int> density = terrain.GetDetailLayer(layer);
        std::fill(density.begin(), density.end(), kGrassDensity);
        terrain.SetDetailLayer(layer, std::move(density));
    }
}

void TerrainFoliage::ClearGrass(engine::TerrainData& terrain) { terrain.SetDetailPrototypes({}); }

}  // namespace world
