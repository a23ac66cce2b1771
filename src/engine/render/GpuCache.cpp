/*
 * Turns CPU meshes and images into GL buffers and textures and caches them by the address of their
 * source. Mesh and Texture keep a weak_ptr in each entry to tell a live source from a new object
 * at a reused address; UiTexture gets a bare pointer and goes by version, size and last use
 * instead. EndFrame advances the counter that ages UI textures and now and then deletes entries
 * that have expired. The GL context must be current wherever something is uploaded or deleted, the
 * constructor and destructor included.
 */
#include "engine/render/GpuCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Interleaved: position 3, normal 3, uv 2, colour 4.
constexpr int kFloatsPerVertex = 12;

// Packs the separate attribute arrays into one interleaved buffer. Normals, uvs and colors may be
// shorter than positions; vertices past their end get an up normal, uv 0 and opaque white.
void Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
    const size_t n = mesh.positions.size();
    std::vector<float> data(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * kFloatsPerVertex];
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    // The names are made once per entry. Later uploads reuse them, since glBufferData replaces the
    // old contents even when the vertex count differs.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    // Attributes 0 to 3 follow the packing order above, at byte offsets 0, 12, 24 and 32 with a
    // stride of 48.
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += sizes[a] * sizeof(float);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
}

// The flag picks the wrap mode as well as the filter. The image must hold at least width × height
// × 4 bytes, because the row copy does not check; the cache methods test that with Usable first.
unsigned MakeTexture(const Image& image, bool mipmapped) {
    // Images are stored top row first; GL's first row is v = 0, the bottom.
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(row * image.height);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.rgba.data() + row * (image.height - 1 - y), row, flipped.data() + row * y);
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const GLint wrap = mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // One mip level a lookup, not a blend of two: half the texture reads of every shaded pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // The smaller levels are computed from level 0, so this follows the upload. Without them the
    // mipmap filter would leave the texture incomplete.
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

bool Usable(const Image* image) {
    return image != nullptr && image->width > 0 && image->height > 0 &&
           image->rgba.size() >= static_cast<size_t>(image->width) * image->height * 4;
}

}  // namespace

// White stands in for images that Usable rejects. It is kept outside both texture maps, so
// EndFrame does not free it.
GpuCache::GpuCache() {
    Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white_ = MakeTexture(white, false);
}

GpuCache::~GpuCache() {
    for (auto& [_, e] : meshes_) {
        glDeleteVertexArrays(1, &e.gpu.vao);
        glDeleteBuffers(1, &e.gpu.vertexBuffer);
        glDeleteBuffers(1, &e.gpu.indexBuffer);
    }
    for (auto& [_, e] : textures_) glDeleteTextures(1, &e.id);
    for (auto& [_, e] : uiTextures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

// The mesh must not be null. The returned reference points into the map: adding other meshes
// leaves it valid, but it ends when EndFrame erases the entry.
const GpuMesh& GpuCache::Mesh(const MeshPtr& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    // A new mesh at the address of a freed one has a different version, so it is uploaded afresh.
    if (e.gpu.vao == 0 || e.version != mesh->Version() || e.source.expired()) {
        e.source = mesh;
        e.version = mesh->Version();
        Upload(*mesh, e.gpu);
    }
    return e.gpu;
}

unsigned GpuCache::Texture(const std::shared_ptr<const Image>& image) {
    if (!Usable(image.get())) return white_;
    TextureEntry& e = textures_[image.get()];
    // If another image now sits at the address of a freed one, lock() gives null and the old
    // texture is replaced. Pixels edited in place go unnoticed, as no version is compared here.
    if (e.id != 0 && e.source.lock() == image) return e.id;
    if (e.id != 0) glDeleteTextures(1, &e.id);
    e.source = image;
    e.id = MakeTexture(*image, true);
    return e.id;
}

unsigned GpuCache::UiTexture(const Image* image, std::uint64_t version) {
    if (!Usable(image)) return white_;
    UiTextureEntry& e = uiTextures_[image];
    // Stamped on hits too, so a texture in steady use does not age out in EndFrame.
    e.lastUsed = frame_;
    if (e.id != 0 && e.version == version && e.width == image->width && e.height == image->height) return e.id;
    if (e.id != 0) glDeleteTextures(1, &e.id);
    e.version = version;
    e.width = image->width;
    e.height = image->height;
    e.id = MakeTexture(*image, false);
    return e.id;
}

void GpuCache::EndFrame() {
    ++frame_;
    // Checking every frame would cost a map walk for nothing; twice a second is plenty.
    if (frame_ % 30 != 0) return;
    // The key may point at freed memory by now, so only the weak_ptr is asked and the key is not
    // dereferenced.
    std::erase_if(meshes_, [](auto& kv) {
        if (!kv.second.source.expired()) return false;
        glDeleteVertexArrays(1, &kv.second.gpu.vao);
        glDeleteBuffers(1, &kv.second.gpu.vertexBuffer);
        glDeleteBuffers(1, &kv.second.gpu.indexBuffer);
        return true;
    });
    std::erase_if(textures_, [](auto& kv) {
        if (!kv.second.source.expired()) return false;
        glDeleteTextures(1, &kv.second.id);
        return true;
    });
    const std::uint64_t now = frame_;
    std::erase_if(uiTextures_, [now](auto& kv) {
        // Age is counted in frames but tested only at every 30th: a texture last used at frame 605
        // has age 595 at frame 1200 and stays, then goes at 1230 with age 625.
        if (now - kv.second.lastUsed < 600) return false;
        glDeleteTextures(1, &kv.second.id);
        return true;
    });
}

}  // namespace engine
