/*
 * Walks the alpha map cell by cell, turns the height and slope found there into one weight per
 * texture, and stores the weights as one map per layer. Layer order matters, since later textures
 * cover earlier ones. Tints and bump maps go to the terrain's shader values under the layer's
 * index, which ties them to the splat layers set at the start.
 */
#include "world/terrain/TerrainTexturing.h"

#include "world/terrain/TerrainCells.h"

#include <string>

namespace world {

void TerrainTexturing::WeighCell(const std::vector<TTexture>& textures, float relativeHeight, float steepness,
                                 std::vector<float>& weights) {
    weights.assign(textures.size(), 0.0f);
    for (size_t i = 0; i < textures.size(); ++i) {
        const TTexture& layer = textures[i];
        float w;
        if (layer.index == 0) w = layer.heightCurve.Evaluate(relativeHeight);
        else if (layer.index == 1) w = layer.angleCurve.Evaluate(steepness / 90.0f);
        else continue;
        weights[i] = w;
        // Each layer takes its share from those below: weights 1, 0.25 and 0.5 in turn give 0.75,
        // 0.25 and then 0.375, 0.125, 0.5. A layer with another index skips this and covers
        // nothing.
        for (size_t below = 0; below < i; ++below) weights[below] *= 1.0f - w;
        if (weights[i] > 1.0f) weights[i] = 1.0f;
    }
}

void TerrainTexturing::GenerateTexture(engine::TerrainData& terrain, const std::vector<TTexture>& textures,
                                       const std::function<void(float)>& onProgress) {
    // Counted before the layers are replaced, because the cleanup at the end needs the old number.
    const size_t previousLayers = terrain.SplatLayers().size();
    std::vector<engine::SplatLayer> layers;
    for (const TTexture& t : textures) layers.push_back({t.texture, t.tilesize});
    terrain.SetSplatLayers(layers);

    const int res = terrain.AlphamapResolution();
    const TerrainCells cells(terrain, res);
    std::vector<std::vector<float>> maps(textures.size(), std::vector<float>(static_cast<size_t>(res) * res, 0.0f));
    std::vector<float> weights;
    for (int x = 0; x < res; ++x) {
        for (int y = 0; y < res; ++y) {
            const float height = cells.Height(x, y);
            const glm::vec2 sample = cells.Sample(x, y);
            const float steepness = terrain.GetSteepness(sample.x / static_cast<float>(terrain.HeightmapResolution()),
                                                         sample.y / static_cast<float>(terrain.HeightmapResolution()));
            WeighCell(textures, height / terrain.size.y, steepness, weights);
            // Maps are stored row by row, although the loop runs by column.
            for (size_t i = 0; i < textures.size(); ++i) maps[i][static_cast<size_t>(y) * res + x] = weights[i];
        }
        if (onProgress) onProgress(static_cast<float>(x + 1) / static_cast<float>(res));
    }

    for (size_t i = 0; i < textures.size(); ++i) {
        const std::string n = std::to_string(i);
        terrain.shaderColors["_Color" + n] = textures[i].color;
        // An empty path stands for a blank texture of the alpha map's size.
        const bool bump = textures[i].useBump && !textures[i].bumpmap.empty();
        terrain.shaderTextures["_Bump" + n] = bump ? textures[i].bumpmap : std::string();
    }
    // Going from four layers to two removes the values numbered 2 and 3, which would otherwise
    // linger from the last painting.
    for (size_t i = textures.size(); i < previousLayers; ++i) {
        terrain.shaderColors.erase("_Color" + std::to_string(i));
        terrain.shaderTextures.erase("_Bump" + std::to_string(i));
    }
    terrain.SetAlphamaps(std::move(maps));
}

}  // namespace world
