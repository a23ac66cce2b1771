/*
 * Keeps a terrain's height, alpha, tree and detail data in step with its resolutions, and answers
 * height, normal and steepness queries. A world point is turned into normalised coordinates, then
 * into a fractional sample position, and the result is interpolated from the four samples around
 * it. Setters that take whole maps check them against the current resolution and layer list, so
 * those must be set first. Changing a resolution clears the maps that depend on it.
 */
#include "engine/terrain/TerrainData.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

TerrainData::TerrainData() {
    // The resolution members start at 0; these calls give a new terrain a flat, valid map before
    // the first query.
    SetHeightmapResolution(33);
    SetAlphamapResolution(32);
    SetDetailResolution(32);
}

// ---- Height map

void TerrainData::SetHeightmapResolution(int resolution) {
    heightmapResolution_ = std::max(2, resolution);
    heights_.assign(static_cast<size_t>(heightmapResolution_) * heightmapResolution_, 0.0f);
}

glm::vec3 TerrainData::HeightmapScale() const {
    // N samples span N - 1 cells: 1000 m over 33 samples is 1000 / 32 = 31.25 m a sample. The
    // minimum resolution of 2 keeps the divisor above 0.
    const float cells = static_cast<float>(heightmapResolution_ - 1);
    return {size.x / cells, size.y, size.z / cells};
}

std::vector<float> TerrainData::HeightsInMetres() const {
    std::vector<float> metres(heights_);
    for (float& h : metres) h *= size.y;
    return metres;
}

float TerrainData::GetHeight(int x, int z) const {
    const int last = heightmapResolution_ - 1;
    x = std::clamp(x, 0, last);
    z = std::clamp(z, 0, last);
    return heights_[static_cast<size_t>(z) * heightmapResolution_ + x] * size.y;
}

float TerrainData::GetHeightAtSample(float x, float z) const {
    const float last = static_cast<float>(heightmapResolution_ - 1);
    x = std::clamp(x, 0.0f, last);
    z = std::clamp(z, 0.0f, last);
    const int x0 = static_cast<int>(x), z0 = static_cast<int>(z);
    const float fx = x - x0, fz = z - z0;
    // On the last sample x0 + 1 lies past the edge; GetHeight clamps it back and fx is 0 there, so
    // the border height comes out.
    const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    // Blends along x first, then along z. With h00 = 0, h10 = 10, h01 = 20, h11 = 30, fx = 0.5 and
    // fz = 0.25, near is 5, far is 25 and the result is 10.
    const float near = h00 + (h10 - h00) * fx;
    const float far = h01 + (h11 - h01) * fx;
    return near + (far - near) * fz;
}

void TerrainData::SetHeights(int xBase, int zBase, const FloatGrid& block) {
    // Tested as a whole before the first write, so a refused block leaves the map untouched.
    if (xBase < 0 || zBase < 0 || xBase + block.cols > heightmapResolution_ ||
        zBase + block.rows > heightmapResolution_) {
        Log::Error("Heights of {0} x {1} at ({2}, {3}) do not fit a height map of {4}", block.cols, block.rows, xBase,
                   zBase, heightmapResolution_);
        return;
    }
    for (int r = 0; r < block.rows; ++r) {
        float* out = heights_.data() + static_cast<size_t>(zBase + r) * heightmapResolution_ + xBase;
        for (int c = 0; c < block.cols; ++c) out[c] = std::clamp(block.At(r, c), 0.0f, 1.0f);
    }
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const float last = static_cast<float>(heightmapResolution_ - 1);
    return GetHeightAtSample(u * last, v * last);
}

// Central differences in metres; one-sided at the border.
glm::vec3 TerrainData::SampleNormalAt(int x, int z) const {
    const int last = heightmapResolution_ - 1;
    const glm::vec3 scale = HeightmapScale();
    // Inside the map the two neighbours are 2 samples apart. At a border one is clamped to x
    // itself and the distance is 1, which the division below follows; with at least 2 samples a
    // side it cannot be 0.
    const int xl = std::max(x - 1, 0), xr = std::min(x + 1, last);
    const int zd = std::max(z - 1, 0), zu = std::min(z + 1, last);
    const float dhdx = (GetHeight(xr, z) - GetHeight(xl, z)) / (static_cast<float>(xr - xl) * scale.x);
    const float dhdz = (GetHeight(x, zu) - GetHeight(x, zd)) / (static_cast<float>(zu - zd) * scale.z);
    // A surface y = h(x, z) has the upward normal (-dh/dx, 1, -dh/dz): a slope of 1 along x gives
    // about (-0.71, 0.71, 0).
    return glm::normalize(glm::vec3(-dhdx, 1.0f, -dhdz));
}

glm::vec3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    const float last = static_cast<float>(heightmapResolution_ - 1);
    const float x = std::clamp(u, 0.0f, 1.0f) * last, z = std::clamp(v, 0.0f, 1.0f) * last;
    // Stops one short of the last sample so that x0 + 1 exists. At u = 1 with 33 samples, x is 32,
    // x0 is 31 and fx is 1, which selects sample 32.
    const int x0 = std::min(static_cast<int>(x), heightmapResolution_ - 2);
    const int z0 = std::min(static_cast<int>(z), heightmapResolution_ - 2);
    const float fx = x - x0, fz = z - z0;
    const glm::vec3 near = glm::mix(SampleNormalAt(x0, z0), SampleNormalAt(x0 + 1, z0), fx);
    const glm::vec3 far = glm::mix(SampleNormalAt(x0, z0 + 1), SampleNormalAt(x0 + 1, z0 + 1), fx);
    // Blended unit vectors come out shorter than 1, so the length is restored.
    return glm::normalize(glm::mix(near, far, fz));
}

float TerrainData::GetSteepness(float u, float v) const {
    // Rounding can push y just past 1, where acos gives NaN. A y of 0.7071 comes out as about 45
    // degrees.
    const float up = std::clamp(GetInterpolatedNormal(u, v).y, -1.0f, 1.0f);
    return glm::degrees(std::acos(up));
}

glm::vec2 TerrainData::ToNormalised(const glm::vec3& worldPoint) const {
    // Not clamped: a point outside the terrain gives values below 0 or above 1, which the sampling
    // functions bring back to the border.
    return {(worldPoint.x - origin.x) / size.x, (worldPoint.z - origin.z) / size.z};
}

float TerrainData::SampleHeight(const glm::vec3& worldPoint) const {
    const glm::vec2 uv = ToNormalised(worldPoint);
    return origin.y + GetInterpolatedHeight(std::clamp(uv.x, 0.0f, 1.0f), std::clamp(uv.y, 0.0f, 1.0f));
}

glm::vec3 TerrainData::SampleNormal(const glm::vec3& worldPoint) const {
    const glm::vec2 uv = ToNormalised(worldPoint);
    return GetInterpolatedNormal(uv.x, uv.y);
}

float TerrainData::SampleSteepness(const glm::vec3& worldPoint) const {
    const glm::vec2 uv = ToNormalised(worldPoint);
    return GetSteepness(uv.x, uv.y);
}

// ---- Ground textures

void TerrainData::SetSplatLayers(std::vector<SplatLayer> layers) {
    splatLayers_ = std::move(layers);
    // Maps are added or dropped at the end, so weights belong to a layer's index, not to its
    // texture: reordering the layers does not move them.
    alphamaps_.resize(splatLayers_.size(),
                      std::vector<float>(static_cast<size_t>(alphamapResolution_) * alphamapResolution_, 0.0f));
}

void TerrainData::SetAlphamapResolution(int resolution) {
    alphamapResolution_ = std::max(1, resolution);
    for (auto& map : alphamaps_) map.assign(static_cast<size_t>(alphamapResolution_) * alphamapResolution_, 0.0f);
}

void TerrainData::SetAlphamaps(std::vector<std::vector<float>> layers) {
    const size_t cells = static_cast<size_t>(alphamapResolution_) * alphamapResolution_;
    bool fits = layers.size() == splatLayers_.size();
    // One map of the wrong size refuses the whole set, and the old maps stay.
    for (const auto& map : layers) fits = fits && map.size() == cells;
    if (!fits) {
        Log::Error("Alpha maps do not match {0} layers of {1} x {1}", splatLayers_.size(), alphamapResolution_);
        return;
    }
    alphamaps_ = std::move(layers);
}

// ---- Trees

void TerrainData::SetTreePrototypes(std::vector<std::string> templates) {
    treePrototypes_ = std::move(templates);
    const int count = static_cast<int>(treePrototypes_.size());
    // Instances are judged by index alone. When three prototypes become two, a tree with index 1
    // stays and now refers to the new entry 1.
    std::erase_if(treeInstances_, [count](const TreeInstance& t) { return t.prototypeIndex >= count; });
}

void TerrainData::SetTreeInstances(std::vector<TreeInstance> instances) {
    // The check uses the current prototypes, so SetTreePrototypes has to come first; with none
    // set, every instance is dropped.
    const int count = static_cast<int>(treePrototypes_.size());
    const size_t dropped = std::erase_if(
        instances, [count](const TreeInstance& t) { return t.prototypeIndex < 0 || t.prototypeIndex >= count; });
    if (dropped > 0) Log::Error("{0} tree instances name no tree prototype and were left out", dropped);
    treeInstances_ = std::move(instances);
}

// The product is per component: position (0.5, 0.1, 0.5) at the default size lies (500, 10, 500) m
// from the origin.
glm::vec3 TerrainData::TreeWorldPosition(const TreeInstance& tree) const { return origin + tree.position * size; }

// ---- Detail

void TerrainData::SetDetailResolution(int resolution) {
    detailResolution_ = std::max(1, resolution);
    for (auto& layer : detailLayers_)
        layer.density.assign(static_cast<size_t>(detailResolution_) * detailResolution_, 0);
}

void TerrainData::SetDetailPrototypes(const std::vector<std::string>& textures) {
    // Starts afresh, so densities are lost even for a texture that stays in the list, unlike the
    // weights in SetSplatLayers.
    detailLayers_.clear();
    for (const std::string& texture : textures) {
        detailLayers_.push_back(
            {texture, std::vector<int>(static_cast<size_t>(detailResolution_) * detailResolution_, 0)});
    }
}

// Returns a copy of the map. at() throws std::out_of_range for a bad index, including a negative
// one, which converts to a huge size_t.
std::vector<int> TerrainData::GetDetailLayer(int layer) const { return detailLayers_.at(layer).density; }

void TerrainData::SetDetailLayer(int layer, std::vector<int> density) {
    if (layer < 0 || layer >= static_cast<int>(detailLayers_.size()) ||
        density.size() != static_cast<size_t>(detailResolution_) * detailResolution_) {
        Log::Error("Detail layer {0} does not match {1} layers of {2} x {2}", layer, detailLayers_.size(),
                   detailResolution_);
        return;
    }
    detailLayers_[layer].density = std::move(density);
}

}  // namespace engine
