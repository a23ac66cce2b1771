#pragma once
// The data of a terrain: a square height map, ground texture layers with their
// alpha maps, tree prototypes and instances, and detail (grass) layers with density
// maps, plus the shader values the terrain publishes. Saved as a small set of files
// (see TerrainDataFile.cpp for the format).
//
// Grids are stored row by row: row = z index, column = x index. Heights are
// fractions of the terrain's height (0..1); multiply by size.y for metres. This is
// the layout a renderer's height texture and a physics height field want as is.

#include "engine/terrain/FloatGrid.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One ground texture of the splat map.
struct SplatLayer {
    std::string texture;               // resource path
    glm::vec2 tileSize{15.0f, 15.0f};  // world size of one tile of the texture
    bool operator==(const SplatLayer&) const = default;
};

struct TreeInstance {
    // Normalised: x and z run 0..1 across the terrain, y is a fraction of its height.
    glm::vec3 position{0.0f};
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotation = 0.0f;  // radians about the vertical axis
    int prototypeIndex = 0;
    glm::vec4 color{1.0f};
    glm::vec4 lightmapColor{1.0f};
};

struct DetailLayer {
    std::string texture;       // resource path of the grass texture
    std::vector<int> density;  // detail resolution squared, row-major
};

class TerrainData {
public:
    // Metres: x width, y height (a stored height of 1 lies this high), z length.
    glm::vec3 size{1000.0f, 100.0f, 1000.0f};
    // World position of the corner at height sample (0, 0).
    glm::vec3 origin{0.0f};

    TerrainData();

    // ---- Height map
    int HeightmapResolution() const { return heightmapResolution_; }
    // Square, at least 2; the heights start at 0.
    void SetHeightmapResolution(int resolution);
    // Metres per sample along x and z, and size.y.
    glm::vec3 HeightmapScale() const;
    // Normalised heights, resolution squared, row-major [z][x].
    const std::vector<float>& Heights() const { return heights_; }
    // The same in metres above the origin, for a physics height field of floats.
    std::vector<float> HeightsInMetres() const;
    // Height in metres above the origin of sample (x, z); indices are clamped to the map.
    float GetHeight(int x, int z) const;
    // Bilinear height in metres at fractional sample coordinates.
    float GetHeightAtSample(float x, float z) const;
    // Writes a block of normalised heights ([row = z][column = x]) with its first
    // sample at (xBase, zBase); values are clamped to 0..1. A block that does not fit
    // is logged and not written.
    void SetHeights(int xBase, int zBase, const FloatGrid& block);

    // At a normalised position (u along x, v along z, each 0..1; clamped).
    float GetInterpolatedHeight(float u, float v) const;  // metres above the origin
    glm::vec3 GetInterpolatedNormal(float u, float v) const;
    float GetSteepness(float u, float v) const;  // degrees from flat

    // At a world point (its y is ignored).
    float SampleHeight(const glm::vec3& worldPoint) const;  // world height of the surface
    glm::vec3 SampleNormal(const glm::vec3& worldPoint) const;
    float SampleSteepness(const glm::vec3& worldPoint) const;

    // ---- Ground textures
    const std::vector<SplatLayer>& SplatLayers() const { return splatLayers_; }
    // Alpha maps follow the layer count: kept layers keep their weights, new ones are 0.
    void SetSplatLayers(std::vector<SplatLayer> layers);
    int AlphamapResolution() const { return alphamapResolution_; }
    // Square, at least 1; every alpha map starts at 0.
    void SetAlphamapResolution(int resolution);
    int AlphamapLayers() const { return static_cast<int>(alphamaps_.size()); }
    // Weights of one layer, alpha-map resolution squared, row-major [z][x].
    const std::vector<float>& Alphamap(int layer) const { return alphamaps_.at(layer); }
    // One map per layer, each alpha-map resolution squared; a mismatch is logged and not written.
    void SetAlphamaps(std::vector<std::vector<float>> layers);

    // Shader values this terrain publishes by name when it is shown (colours and
    // texture resource paths; an empty path stands for a blank texture of the
    // alpha map's size).
    std::map<std::string, glm::vec4> shaderColors;
    std::map<std::string, std::string> shaderTextures;

    // ---- Trees
    // Template resource paths; instances refer to them by index.
    const std::vector<std::string>& TreePrototypes() const { return treePrototypes_; }
    // Instances whose prototype no longer exists are dropped.
    void SetTreePrototypes(std::vector<std::string> templates);
    const std::vector<TreeInstance>& TreeInstances() const { return treeInstances_; }
    // Instances naming a missing prototype are logged and left out.
    void SetTreeInstances(std::vector<TreeInstance> instances);
    glm::vec3 TreeWorldPosition(const TreeInstance& tree) const;

    // ---- Detail (grass)
    int DetailResolution() const { return detailResolution_; }
    // Square, at least 1; every density map starts at 0.
    void SetDetailResolution(int resolution);
    const std::vector<DetailLayer>& DetailLayers() const { return detailLayers_; }
    // One layer per texture, each with an empty density map.
    void SetDetailPrototypes(const std::vector<std::string>& textures);
    std::vector<int> GetDetailLayer(int layer) const;
    // The map must be detail resolution squared; a mismatch is logged and not written.
    void SetDetailLayer(int layer, std::vector<int> density);

    // ---- Files
    // Writes the descriptor at `descriptorPath` and its data files beside it.
    bool Save(const std::string& descriptorPath) const;
    // Reads a saved terrain; a missing or malformed file yields none and logs one error.
    static std::optional<TerrainData> Load(const std::string& descriptorPath);
    // The same, by resource path under the assets folder ("terrain/island.json").
    static std::optional<TerrainData> LoadResource(const std::string& resourcePath);

private:
    glm::vec3 SampleNormalAt(int x, int z) const;
    glm::vec2 ToNormalised(const glm::vec3& worldPoint) const;

    int heightmapResolution_ = 0;
    std::vector<float> heights_;
    std::vector<SplatLayer> splatLayers_;
    int alphamapResolution_ = 0;
    std::vector<std::vector<float>> alphamaps_;
    std::vector<std::string> treePrototypes_;
    std::vector<TreeInstance> treeInstances_;
    int detailResolution_ = 0;
    std::vector<DetailLayer> detailLayers_;
};

}  // namespace engine
