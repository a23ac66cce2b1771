#include "engine/render/TerrainRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
}

void TerrainRenderer::OnCreate() {
    // Authored images fill in what code has not set already.
    if (heightMap && width_ == 0) {
        const Image& img = *heightMap.image;
        std::vector<float> h(static_cast<size_t>(img.width) * img.height);
        // Image rows run top to bottom; row z = 0 is the bottom (the -Z edge).
        for (int z = 0; z < img.height; ++z) {
            for (int x = 0; x < img.width; ++x) {
                h[static_cast<size_t>(z) * img.width + x] =
                    img.rgba[(static_cast<size_t>(img.height - 1 - z) * img.width + x) * 4] / 255.0f;
            }
        }
        SetHeights(img.width, img.height, h, sizeXZ, heightScale);
    }
    if (splatMap && !splat_) splat_ = splatMap.image;
}

void TerrainRenderer::OnEnable() { RenderList<TerrainRenderer>::Add(this); }
void TerrainRenderer::OnDisable() { RenderList<TerrainRenderer>::Remove(this); }
TerrainRenderer::~TerrainRenderer() { RenderList<TerrainRenderer>::Remove(this); }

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
    BuildMesh();
    return true;
}

bool TerrainRenderer::SetSplat(std::vector<TerrainLayer> groundLayers, int mapWidth, int mapLength,
                               const std::vector<std::vector<float>>& alphamaps) {
    const size_t cells = static_cast<size_t>(std::max(mapWidth, 0)) * std::max(mapLength, 0);
    for (const auto& map : alphamaps) {
        if (cells == 0 || map.size() != cells) {
            Log::ErrorAt(this, "Terrain alpha maps must each hold {0} × {1} weights", mapWidth, mapLength);
            return false;
        }
    }
    if (groundLayers.size() > kMaxLayers) groundLayers.resize(kMaxLayers);
    layers = std::move(groundLayers);
    if (alphamaps.empty()) {
        splat_.reset();
        return true;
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
                img->rgba[pixel + l] = static_cast<std::uint8_t>(std::clamp(alphamaps[l][cell], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
    }
    splat_ = std::move(img);
    return true;
}

void TerrainRenderer::BuildMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "terrain";
    const float dx = sizeXZ.x / (width_ - 1), dz = sizeXZ.y / (length_ - 1);
    auto h = [&](int x, int z) {
        x = std::clamp(x, 0, width_ - 1);
        z = std::clamp(z, 0, length_ - 1);
        return heights_[static_cast<size_t>(z) * width_ + x] * heightScale;
    };
    mesh->positions.reserve(heights_.size());
    for (int z = 0; z < length_; ++z) {
        for (int x = 0; x < width_; ++x) {
            mesh->positions.emplace_back(x * dx, h(x, z), z * dz);
            const glm::vec3 n(-(h(x + 1, z) - h(x - 1, z)) / (2 * dx), 1.0f, -(h(x, z + 1) - h(x, z - 1)) / (2 * dz));
            mesh->normals.push_back(glm::normalize(n));
            mesh->uvs.emplace_back(static_cast<float>(x) / (width_ - 1), static_cast<float>(z) / (length_ - 1));
        }
    }
    mesh->indices.reserve(static_cast<size_t>(width_ - 1) * (length_ - 1) * 6);
    for (int z = 0; z + 1 < length_; ++z) {
        for (int x = 0; x + 1 < width_; ++x) {
            const auto a = static_cast<std::uint32_t>(z * width_ + x);
            const std::uint32_t b = a + 1, c = a + width_, d = c + 1;
            // Clockwise seen from above: a (-x,-z), c (-x,+z), b (+x,-z).
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    mesh->Changed();
    mesh_ = std::move(mesh);
}

float TerrainRenderer::HeightAt(float worldX, float worldZ) const {
    const glm::vec3 origin = GetTransform().Position();
    if (width_ < 2) return origin.y;
    const float fx = std::clamp((worldX - origin.x) / sizeXZ.x, 0.0f, 1.0f) * (width_ - 1);
    const float fz = std::clamp((worldZ - origin.z) / sizeXZ.y, 0.0f, 1.0f) * (length_ - 1);
    const int x0 = std::min(static_cast<int>(fx), width_ - 2), z0 = std::min(static_cast<int>(fz), length_ - 2);
    const float tx = fx - x0, tz = fz - z0;
    auto at = [&](int x, int z) { return heights_[static_cast<size_t>(z) * width_ + x]; };
    const float top = at(x0, z0) * (1 - tx) + at(x0 + 1, z0) * tx;
    const float bottom = at(x0, z0 + 1) * (1 - tx) + at(x0 + 1, z0 + 1) * tx;
    return origin.y + (top * (1 - tz) + bottom * tz) * heightScale;
}

}  // namespace engine
