#pragma once
// GL objects made from CPU-side meshes and images, kept while their source
// lives and remade when it changes. Everything GL belongs to the renderer, so
// scene components hold no GL names and may be destroyed without a context.

#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Uploaded on first use and whenever the mesh's version changes.
    const GpuMesh& Mesh(const MeshPtr& mesh);
    // A texture over a shared image (repeating, mipmapped), freed once the image is gone.
    unsigned Texture(const std::shared_ptr<const Image>& image);
    // A texture over an image the UI owns; re-uploaded when `version` changes and
    // dropped when unused for a while.
    unsigned UiTexture(const Image* image, std::uint64_t version);
    unsigned White() const { return white_; }

    // Frees what is no longer needed; once a frame.
    void EndFrame();
    size_t MeshCount() const { return meshes_.size(); }
    size_t TextureCount() const { return textures_.size() + uiTextures_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const engine::Mesh> source;
        std::uint64_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<const Image> source;
        unsigned id = 0;
    };
    struct UiTextureEntry {
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        unsigned id = 0;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Image*, TextureEntry> textures_;
    std::unordered_map<const Image*, UiTextureEntry> uiTextures_;
    unsigned white_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
