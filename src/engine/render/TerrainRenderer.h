#pragma once
// Draws a height field with up to four ground layers blended by alpha maps.
// The field's corner sample (0, 0) sits at the object's position and it spans
// sizeXZ metres along +X and +Z. Heights and alpha maps are row-major [z][x].
//
// Authored: "heightMap" (a grey image, red channel 0..1), "sizeXZ", "heightScale",
// "splatMap" (an image whose red, green, blue and alpha are the weights of layers
// 0..3) and "layers" ([{"texture": path or null, "color": [...], "tileSize": [x, z]}]).
// Code calls SetHeights and SetSplat instead.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Sprite.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

// A square piece of the surface, at decreasing detail: level 0 has every sample,
// each next level every second sample of the one before. Each level hangs a skirt
// from its edges, so neighbours of different levels meet without a crack.
struct TerrainPatch {
    static constexpr int kLevels = 3;
    Bounds bounds;  // relative to the terrain's corner, over every level
    MeshPtr levels[kLevels];
};

struct TerrainLayer {
    Sprite texture;                    // none: the plain colour
    glm::vec4 color{1.0f};             // multiplies the texture
    glm::vec2 tileSize{10.0f, 10.0f};  // metres covered by one repeat of the texture

    static void DescribeRecord(RecordBuilder<TerrainLayer>& r);
};

class TerrainRenderer : public Component {
public:
    static constexpr int kMaxLayers = 4;
    static constexpr int kPatchCells = 32;

    Sprite heightMap;
    glm::vec2 sizeXZ{100.0f, 100.0f};
    float heightScale = 20.0f;
    Sprite splatMap;
    std::vector<TerrainLayer> layers;
    // A patch whose nearest point lies farther than this is drawn at level 1; twice as far, at level 2.
    float lodDistance = 75.0f;

    // `heights` holds width × length values (usually 0..1), scaled by heightScale.
    // False (logged) when the sizes do not match or are below 2.
    bool SetHeights(int width, int length, const std::vector<float>& heights, glm::vec2 size, float scale);
    // One alpha map per layer, each mapWidth × mapLength weights; layers past the
    // fourth are ignored. False (logged) when a map has the wrong size.
    bool SetSplat(std::vector<TerrainLayer> groundLayers, int mapWidth, int mapLength,
                  const std::vector<std::vector<float>>& alphamaps);

    // World height of the surface under a world point (bilinear); the object's height when empty.
    float HeightAt(float worldX, float worldZ) const;
    int Width() const { return width_; }
    int Length() const { return length_; }

    // The surface in square patches of up to kPatchCells cells, so the renderer can
    // leave out those outside the view and draw far ones coarser. Made when first
    // asked for (a run that draws nothing never makes them).
    const std::vector<TerrainPatch>& Patches();
    // The level a patch is drawn at from this far away.
    int LevelAt(float distance) const;
    // Layer weights as an image (null: everything is layer 0). The patches carry the
    // same weights in their vertex colours (red, green, blue, alpha for layers 0..3),
    // so drawing them reads four textures a pixel, not five.
    const std::shared_ptr<const Image>& SplatImage() const { return splat_; }
    // The weights at a place of the field (u, v from 0 to 1 along x and z), between map cells.
    glm::vec4 SplatAt(float u, float v) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~TerrainRenderer() override;

private:
    MeshPtr BuildPatch(int x0, int z0, int x1, int z1, int step, float drop) const;
    float SkirtDrop(int x0, int z0, int x1, int z1) const;
    float SampleHeight(int x, int z) const;

    int width_ = 0;
    int length_ = 0;
    std::vector<float> heights_;
    std::vector<TerrainPatch> patches_;
    bool patchesBuilt_ = false;
    std::shared_ptr<const Image> splat_;
    int splatWidth_ = 0, splatLength_ = 0;
    std::vector<glm::vec4> weights_;  // row-major [z][x]; empty: everything is layer 0
};

}  // namespace engine
