#pragma once
// Draws the scene seen by the main camera: the sky or a plain colour, opaque
// meshes and terrains, then transparent meshes, water and particles from far
// to near, all lit by the sun, a few point lights and the ambient light, and fogged.

#include "engine/render/GpuCache.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiPass.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

struct RenderStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;  // outside the view (beyond the far clip, behind, aside) or masked out
    long long triangles = 0;
};

class Renderer {
public:
    // Needs a current GL context; throws std::runtime_error when a program does not build.
    explicit Renderer(bool gles);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene into the bound framebuffer of this size.
    void DrawScene(glm::ivec2 size);
    // Draws the UI's triangles over whatever is there.
    void DrawUi(const UiDrawList& list, glm::ivec2 size) { ui_.Draw(list, size, shaders_.Get(Program::Ui), cache_); }
    // Frees GL objects whose sources are gone; once a frame.
    void EndFrame() { cache_.EndFrame(); }

    const RenderStats& Stats() const { return stats_; }
    GpuCache& Cache() { return cache_; }

private:
    struct Item {
        MeshRenderer* renderer = nullptr;
        ParticleSystem* particles = nullptr;
        float distance = 0.0f;
    };

    void SetUpFrame(const Camera& camera, const RenderSettings& settings, float aspect);
    void DrawSky(const RenderSettings& settings);
    void DrawMesh(MeshRenderer& r, const Material* material, bool transparentPass);
    void DrawTerrains();
    void DrawParticles(ParticleSystem& p);
    void Draw(int indexCount, size_t firstIndex = 0);

    ShaderLibrary shaders_;
    GpuCache cache_;
    UiPass ui_;
    FrameUniforms frame_;
    glm::vec3 cameraPos_{0.0f};
    glm::mat4 cameraRotation_{1.0f};
    unsigned frameBuffer_ = 0;
    unsigned emptyVao_ = 0;
    unsigned particleVao_ = 0, particleVertices_ = 0, particleIndices_ = 0;
    size_t particleIndexCapacity_ = 0;
    std::vector<float> particleScratch_;
    std::vector<Item> opaque_, transparent_;
    std::vector<const MeshPtr*> visiblePatches_;
    Material skyFallback_;
    RenderStats stats_;
};

}  // namespace engine
