#pragma once
// Draws the scene seen by the main camera: opaque meshes and terrain patches
// from near to far (so hidden surfaces are rejected before they are shaded),
// alpha-tested ones after them, then the sky where nothing was drawn (a sky
// dome's meshes when the scene has an "atmosphere" one, else the gradient), then
// transparent meshes, water and particles from far to near. Everything is lit
// by the sun and the ambient light, each draw by the few point and spot lights
// that reach it, and fogged.

#include "engine/render/GpuCache.h"
#include "engine/render/LightChoice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/UiPass.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class TerrainRenderer;

struct RenderStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;  // outside the view (beyond the far clip, behind, aside) or masked out
    long long triangles = 0;
    glm::ivec2 sceneSize{0};  // pixels the scene was drawn at (the render scale's share of the frame)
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
    // Hands the driver the work so far after every `draws` draw calls (0: never). A
    // software rasterizer starts on a frame only when handed it, and a scene drawn
    // below full scale is waited for within the frame (to stretch it): handed over in
    // pieces, most of it is drawn by then. Off on a GPU, where a flush can cost a
    // trip of the whole frame through memory.
    void SetFlushEvery(int draws) { flushEvery_ = std::max(draws, 0); }
    // Covers the bound framebuffer of this size with a texture (a scene drawn below full size).
    void DrawStretched(unsigned texture, glm::ivec2 size);
    // Draws the UI's triangles over whatever is there.
    void DrawUi(const UiDrawList& list, glm::ivec2 size) { ui_.Draw(list, size, shaders_.Get(Program::Ui), cache_); }
    // Frees GL objects whose sources are gone; once a frame.
    void EndFrame() { cache_.EndFrame(); }

    const RenderStats& Stats() const { return stats_; }
    // True while some renderer exists, so something may draw: work done only for the
    // picture (meshes of things near the camera) can wait until it does.
    static bool AnyExists();
    GpuCache& Cache() { return cache_; }

private:
    // One draw: a mesh with one of its materials, a terrain patch, or a particle system.
    struct Item {
        MeshRenderer* renderer = nullptr;
        const Material* material = nullptr;
        TerrainRenderer* terrain = nullptr;
        const MeshPtr* patch = nullptr;
        ParticleSystem* particles = nullptr;
        glm::vec4 sphere{0.0f};
        float distance = 0.0f;  // opaque: to the nearest point of the sphere; transparent: to its centre
        unsigned features = 0;
        int lightCount = 0;
        std::uint16_t lights[kMaxPointLights] = {};
    };

    void SetUpFrame(const Camera& camera, const RenderSettings& settings, float aspect);
    void CollectMeshes(const Camera& camera);
    void CollectTerrains();
    void ChooseLights(Item& item) const;
    void DrawSky(const RenderSettings& settings);
    // The dome's atmosphere, then its sun and moon, then its clouds; false when it has no atmosphere.
    bool DrawDome();
    void DrawOpaque();
    // `opacity` scales the material's alpha for this draw.
    void DrawMesh(const Item& item, ShaderProgram& prog, bool bindMaterial, float opacity = 1.0f);
    void BindTerrain(ShaderProgram& prog, TerrainRenderer& t);
    void SetLights(ShaderProgram& prog, const Item& item);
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
    int flushEvery_ = 0;
    int drawsSinceFlush_ = 0;
    std::vector<float> particleScratch_;
    std::vector<Item> opaque_, transparent_, dome_;
    std::vector<FrameLight> points_;
    std::array<glm::vec4, 6> planes_{};
    Material skyFallback_;
    RenderStats stats_;
};

}  // namespace engine
