/*
 * Turns a grid of heights into patch meshes at three levels of detail and answers height and
 * weight queries from the same data. Heights enter through SetHeights, called by code or by
 * OnCreate with the authored image, and layer weights through SetSplat. Both check their input
 * before changing anything, then throw the patches away. Patches() rebuilds them on its next call:
 * SkirtDrop measures how deep a patch's skirts must hang, and BuildPatch makes one mesh per level.
 * HeightAt reads the grid itself, so it works before a patch exists.
 */
#include "engine/render/TerrainRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The quoted names are the keys of authored layers, so renaming one cuts existing data off from
// its member.
void TerrainLayer::DescribeRecord(RecordBuilder<TerrainLayer>& r) {
    r.Field("texture", &TerrainLayer::texture);
    r.Field("color", &TerrainLayer::color);
    r.Field("tileSize", &TerrainLayer::tileSize);
}

ENGINE_COMPONENT(TerrainRenderer, "TerrainRenderer") {
    c.Field("heightMap", &TerrainRenderer::heightMap);
    c.Field("sizeXZ", &TerrainRenderer::sizeXZ);
    c.Field("heightScale", &TerrainRenderer::heightScale);
    c.Field("splatMap", &TerrainRenderer::splatMap);
    c.Field("layers", &TerrainRenderer::layers);
    c.Field("lodDistance", &TerrainRenderer::lodDistance);
}

// A width of 0 means no SetHeights call has succeeded yet, so heights given by code win over the
// authored image.
void TerrainRenderer::OnCreate() {
    // Authored images fill in what code has not set already.
    if (heightMap && width_ == 0) {
        const Image& img = *heightMap.image;
        std::vector<float> h(static_cast<size_t>(img.width) * img.height);
        // Image rows run top to bottom; row z = 0 is the bottom (the -Z edge).
        for (int z = 0; z < img.height; ++z) {
            // In an image 4 rows high, z = 0 reads row 3 and z = 3 reads row 0. The factor 4 steps
            // over whole RGBA pixels to the red byte. Eight bits give 255 steps, so a heightScale
            // of 20 resolves about 0.08 in height.
            for (int x = 0; x < img.width; ++x) {
                h[static_cast<size_t>(z) * img.width + x] =
                    img.rgba[(static_cast<size_t>(img.height - 1 - z) * img.width + x) * 4] / 255.0f;
            }
        }
        // An image narrower or shorter than 2 pixels is refused and logged there, and the terrain
        // stays empty.
        SetHeights(img.width, img.height, h, sizeXZ, heightScale);
    }
    if (splatMap && !splat_) splat_ = splatMap.image;
}

void TerrainRenderer::OnEnable() { RenderList<TerrainRenderer>::Add(this); }
void TerrainRenderer::OnDisable() { RenderList<TerrainRenderer>::Remove(this); }
// Covers a terrain destroyed while still enabled, whose pointer would otherwise stay in the list.
TerrainRenderer::~TerrainRenderer() { RenderList<TerrainRenderer>::Remove(this); }

// A refused call leaves the old field as it was. Two samples a side is the least that makes a
// cell, and the sample spacing divides by width - 1 and length - 1. Testing for below 2 first also
// keeps negative sizes out of the cast.
bool TerrainRenderer::SetHeights(int width, int length, const std::vector<float>& heights, glm::vec2 size,
                                 float scale) {
    if (width < 2 || length < 2 || heights.size() != static_cast<size_t>(width) * length) {
        Log::ErrorAt(this, "Terrain heights must be at least 2 × 2 and width × length values (got {0} for {1} × {2})",
                     heights.size(), width, length);
        return false;
    }
    width_ = width;
    length_ = length;
    heights_ = heights;
    sizeXZ = size;
    heightScale = scale;
    // The list that Patches() handed out by reference is emptied here; callers have to ask again.
    patches_.clear();
    patchesBuilt_ = false;
    return true;
}

// Maps past the fourth are ignored but still have their size checked. Passing no maps is valid: it
// clears the weights, and SplatAt then answers layer 0 everywhere.
bool TerrainRenderer::SetSplat(std::vector<TerrainLayer> groundLayers, int mapWidth, int mapLength,
                               const std::vector<std::vector<float>>& alphamaps) {
    // Negative sizes count as 0, which the check below refuses as soon as there is a map.
    const size_t cells = static_cast<size_t>(std::max(mapWidth, 0)) * std::max(mapLength, 0);
    for (const auto& map : alphamaps) {
        if (cells == 0 || map.size() != cells) {
            Log::ErrorAt(this, "Terrain alpha maps must each hold {0} × {1} weights", mapWidth, mapLength);
            return false;
        }
    }
    if (groundLayers.size() > kMaxLayers) groundLayers.resize(kMaxLayers);
    layers = std::move(groundLayers);
    // The patches' vertex colours carry the weights: make them again.
    patches_.clear();
    patchesBuilt_ = false;
    weights_.clear();
    if (alphamaps.empty()) {
        splat_.reset();
        return true;
    }
    splatWidth_ = mapWidth;
    splatLength_ = mapLength;
    // Layers without a map keep weight 0. The weights are not scaled to add up to 1, because the
    // terrain's fragment program divides by their sum.
    weights_.assign(cells, glm::vec4(0.0f));
    for (size_t l = 0; l < std::min<size_t>(alphamaps.size(), kMaxLayers); ++l) {
        for (size_t cell = 0; cell < cells; ++cell) weights_[cell][static_cast<int>(l)] = std::clamp(alphamaps[l][cell], 0.0f, 1.0f);
    }
    auto img = std::make_shared<Image>();
    img->width = mapWidth;
    img->height = mapLength;
    img->rgba.assign(cells * 4, 0);
    const size_t used = std::min<size_t>(alphamaps.size(), kMaxLayers);
    for (int z = 0; z < mapLength; ++z) {
        for (int x = 0; x < mapWidth; ++x) {
            const size_t cell = static_cast<size_t>(z) * mapWidth + x;
            // Stored top row first like every image, so row z = 0 goes last.
            const size_t pixel = (static_cast<size_t>(mapLength - 1 - z) * mapWidth + x) * 4;
            for (size_t l = 0; l < used; ++l) {
                // Adding 0.5 rounds to the nearest byte, so a weight of 0.5 is stored as 128. The
                // clamp comes first because converting an out-of-range float to a byte is
                // undefined.
                img->rgba[pixel + l] = static_cast<std::uint8_t>(std::clamp(alphamaps[l][cell], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
    }
    splat_ = std::move(img);
    return true;
}

// Clamping lets BuildPatch ask for the neighbours of a border sample. The field must not be empty;
// Patches() sees to that before it builds.
float TerrainRenderer::SampleHeight(int x, int z) const {
    x = std::clamp(x, 0, width_ - 1);
    z = std::clamp(z, 0, length_ - 1);
    return heights_[static_cast<size_t>(z) * width_ + x] * heightScale;
}

// Positions are relative to the terrain's corner, not the patch's. The surface vertices must be
// added first and row by row, since the index arithmetic counts on that order; the skirts append
// theirs afterwards.
MeshPtr TerrainRenderer::BuildPatch(int x0, int z0, int x1, int z1, int step, float drop) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "terrain";
    const float dx = sizeXZ.x / (width_ - 1), dz = sizeXZ.y / (length_ - 1);
    // Samples every `step`, the last row and column always included.
    std::vector<int> xs, zs;
    // From 0 to 30 in steps of 4 this gives 0, 4, ... 28 and then 30. Stopping short of x1 keeps
    // the last column from appearing twice.
    for (int x = x0; x < x1; x += step) xs.push_back(x);
    xs.push_back(x1);
    for (int z = z0; z < z1; z += step) zs.push_back(z);
    zs.push_back(z1);
    auto addVertex = [&](int x, int z, float down) {
        mesh->positions.emplace_back(x * dx, SampleHeight(x, z) - down, z * dz);
        // From the whole field, so neighbouring patches meet without a seam in the shading.
        const glm::vec3 n(-(SampleHeight(x + 1, z) - SampleHeight(x - 1, z)) / (2 * dx), 1.0f,
                          -(SampleHeight(x, z + 1) - SampleHeight(x, z - 1)) / (2 * dz));
        mesh->normals.push_back(glm::normalize(n));
        // Runs from 0 to 1 over the whole terrain rather than the patch, so layer textures
        // continue across patch borders.
        const glm::vec2 uv(static_cast<float>(x) / (width_ - 1), static_cast<float>(z) / (length_ - 1));
        mesh->uvs.push_back(uv);
        mesh->colors.push_back(SplatAt(uv.x, uv.y));
        return static_cast<std::uint32_t>(mesh->positions.size() - 1);
    };
    for (int z : zs) {
        for (int x : xs) addVertex(x, z, 0.0f);
    }
    const auto w = static_cast<std::uint32_t>(xs.size());
    for (std::uint32_t z = 0; z + 1 < zs.size(); ++z) {
        for (std::uint32_t x = 0; x + 1 < w; ++x) {
            // With 3 samples a row the first cell has a = 0, b = 1, c = 3 and d = 4, giving the
            // triangles 0, 3, 1 and 1, 3, 4.
            const std::uint32_t a = z * w + x, b = a + 1, c = a + w, d = c + 1;
            // Clockwise seen from above: a (-x,-z), c (-x,+z), b (+x,-z).
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    // The skirt: a strip `drop` down from every edge, its outer side wound clockwise.
    auto skirt = [&](const std::vector<std::pair<int, int>>& edge) {
        // The lowered vertices differ in y alone. They keep the normal and weights of the edge
        // above, so a skirt that shows blends in with the ground.
        for (size_t i = 0; i + 1 < edge.size(); ++i) {
            const std::uint32_t a = addVertex(edge[i].first, edge[i].second, 0.0f);
            const std::uint32_t b = addVertex(edge[i + 1].first, edge[i + 1].second, 0.0f);
            const std::uint32_t c = addVertex(edge[i].first, edge[i].second, drop);
            const std::uint32_t d = addVertex(edge[i + 1].first, edge[i + 1].second, drop);
            mesh->indices.insert(mesh->indices.end(), {a, b, c, b, d, c});
        }
    };
    // The four lists run one way round the patch: south +x, east +z, north -x, west -z. Reversing
    // one would turn its strip to face inward.
    std::vector<std::pair<int, int>> south, north, west, east;
    for (int x : xs) south.emplace_back(x, z0);
    for (auto it = xs.rbegin(); it != xs.rend(); ++it) north.emplace_back(*it, z1);
    for (auto it = zs.rbegin(); it != zs.rend(); ++it) west.emplace_back(x0, *it);
    for (int z : zs) east.emplace_back(x1, z);
    skirt(south);
    skirt(north);
    skirt(west);
    skirt(east);
    mesh->Changed();
    return mesh;
}

// Compares each sample the coarsest level skips on the four edges with the straight line drawn in
// its place. If both ends of a span are 0 and a sample between them is 3, the drop is at least
// 3.5. A flat edge still gets 0.5.
float TerrainRenderer::SkirtDrop(int x0, int z0, int x1, int z1) const {
    // Deeper than the coarsest level's edge strays from the finest one, so whichever two
    // levels meet, one of them hangs a skirt over the gap between their edges.
    const int step = 1 << (TerrainPatch::kLevels - 1);
    float drop = 0.5f;
    auto walk = [&](auto at, int from, int to) {
        for (int a = from; a < to; a += step) {
            // Cuts the last span short at the patch's end, just as BuildPatch adds its last sample
            // there.
            const int b = std::min(a + step, to);
            for (int i = a + 1; i < b; ++i) {
                const float t = static_cast<float>(i - a) / (b - a);
                drop = std::max(drop, std::abs(at(i) - (at(a) * (1 - t) + at(b) * t)) + 0.5f);
            }
        }
    };
    for (int z : {z0, z1}) walk([&](int x) { return SampleHeight(x, z); }, x0, x1);
    for (int x : {x0, x1}) walk([&](int z) { return SampleHeight(x, z); }, z0, z1);
    return drop;
}

// Without a field this returns an empty list and leaves the flag unset, so a later SetHeights
// still gets its patches.
const std::vector<TerrainPatch>& TerrainRenderer::Patches() {
    if (patchesBuilt_ || width_ < 2) return patches_;
    patchesBuilt_ = true;
    // Neighbours share their border samples: a width of 70 gives the column ranges 0 to 32, 32 to
    // 64 and 64 to 69.
    for (int z0 = 0; z0 < length_ - 1; z0 += kPatchCells) {
        for (int x0 = 0; x0 < width_ - 1; x0 += kPatchCells) {
            const int x1 = std::min(x0 + kPatchCells, width_ - 1), z1 = std::min(z0 + kPatchCells, length_ - 1);
            TerrainPatch patch;
            const float drop = SkirtDrop(x0, z0, x1, z1);
            for (int level = 0; level < TerrainPatch::kLevels; ++level) {
                patch.levels[level] = BuildPatch(x0, z0, x1, z1, 1 << level, drop);
            }
            // The finest level's bounds hold every level's surface; skirts only reach lower.
            patch.bounds = patch.levels[0]->GetBounds();
            for (const MeshPtr& m : patch.levels) patch.bounds.min.y = std::min(patch.bounds.min.y, m->GetBounds().min.y);
            patches_.push_back(std::move(patch));
        }
    }
    return patches_;
}

// With a lodDistance of 75, a distance of 74 gives level 0, 75 gives level 1 and 150 gives level
// 2. Zero or less keeps full detail at any distance. The results index TerrainPatch::levels and
// must stay below kLevels.
int TerrainRenderer::LevelAt(float distance) const {
    if (lodDistance <= 0.0f || distance < lodDistance) return 0;
    return distance < 2.0f * lodDistance ? 1 : 2;
}

// Blends the four nearest cells. In a map 4 cells wide u = 0.5 gives 1.5, halfway between cells 1
// and 2, while u = 0 clamps to cell 0.
glm::vec4 TerrainRenderer::SplatAt(float u, float v) const {
    if (weights_.empty()) return {1.0f, 0.0f, 0.0f, 0.0f};
    // Cell centres, as a texture's texels: cell i covers (i, i + 1) / cells.
    const float fx = std::clamp(u * splatWidth_ - 0.5f, 0.0f, static_cast<float>(splatWidth_ - 1));
    const float fz = std::clamp(v * splatLength_ - 0.5f, 0.0f, static_cast<float>(splatLength_ - 1));
    const int x0 = static_cast<int>(fx), z0 = static_cast<int>(fz);
    const int x1 = std::min(x0 + 1, splatWidth_ - 1), z1 = std::min(z0 + 1, splatLength_ - 1);
    const float tx = fx - x0, tz = fz - z0;
    auto at = [&](int x, int z) { return weights_[static_cast<size_t>(z) * splatWidth_ + x]; };
    return glm::mix(glm::mix(at(x0, z0), at(x1, z0), tx), glm::mix(at(x0, z1), at(x1, z1), tx), tz);
}

// Takes the object's position into account but not its rotation or scale; points outside the field
// get the height of the nearest edge. The drawn cells are pairs of triangles, so the two can
// differ: corners 0, 0, 0 and 1 at (+x, +z) give 0.25 in the middle here and 0 on the mesh.
float TerrainRenderer::HeightAt(float worldX, float worldZ) const {
    const glm::vec3 origin = GetTransform().Position();
    if (width_ < 2) return origin.y;
    const float fx = std::clamp((worldX - origin.x) / sizeXZ.x, 0.0f, 1.0f) * (width_ - 1);
    const float fz = std::clamp((worldZ - origin.z) / sizeXZ.y, 0.0f, 1.0f) * (length_ - 1);
    // On the far edge fx is width_ - 1; stepping back one cell makes tx 1, so x0 + 1 still lies
    // inside the row.
    const int x0 = std::min(static_cast<int>(fx), width_ - 2), z0 = std::min(static_cast<int>(fz), length_ - 2);
    const float tx = fx - x0, tz = fz - z0;
    auto at = [&](int x, int z) { return heights_[static_cast<size_t>(z) * width_ + x]; };
    const float top = at(x0, z0) * (1 - tx) + at(x0 + 1, z0) * tx;
    const float bottom = at(x0, z0 + 1) * (1 - tx) + at(x0 + 1, z0 + 1) * tx;
    return origin.y + (top * (1 - tz) + bottom * tz) * heightScale;
}

}  // namespace engine
