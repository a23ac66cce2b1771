/*
 * Draws a frame with OpenGL from the lists that lights, meshes, terrains and particle systems
 * join. DrawScene runs it: SetUpFrame uploads the shared uniforms and leaves the camera position,
 * frustum planes and reachable lights in members; the collect methods cull against these and queue
 * Items; then come the opaque items, the sky in the pixels left over, and the blended items from
 * back to front. Items hold plain pointers and indices into the light list, so neither may change
 * until they are drawn. Passes rely on the GL state set before them and put back what they alter.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace engine {
namespace {

using Planes = std::array<glm::vec4, 6>;

// The six clip planes of a view-projection, pointing inwards.
Planes FrustumPlanes(const glm::mat4& m) {
    // glm stores columns, so m[column][row] picks out the rows here. A point is inside when -w <=
    // x <= w, and the same for y and z, which as dot products gives row 3 plus or minus each other
    // row.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With a normal of length 1, the dot product in Visible is a true distance and can be compared
    // with a radius.
    for (glm::vec4& plane : p) plane /= glm::length(glm::vec3(plane));
    return p;
}

// Rejects a sphere only when it lies wholly behind one plane. One just outside a corner of the
// view can still pass, which costs a draw but loses nothing visible.
bool Visible(const Planes& planes, const glm::vec4& sphere) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), glm::vec3(sphere)) + p.w < -sphere.w) return false;
    }
    return true;
}

// These kinds go to the sorted, blended pass; the rest are drawn as opaque, apart from the sky
// kinds.
bool IsTransparent(ShaderKind k) { return k == ShaderKind::Transparent || k == ShaderKind::Water; }
bool OnDome(ShaderKind k) { return k == ShaderKind::Atmosphere || k == ShaderKind::Clouds || k == ShaderKind::SkyBody; }

// Soft tiling noise for the clouds: a few octaves of smoothed value noise that wraps.
const std::shared_ptr<const Image>& CloudNoise() {
    // Built on the first call and shared from then on.
    static const std::shared_ptr<const Image> image = [] {
        constexpr int n = 128;
        auto img = std::make_shared<Image>();
        img->width = n;
        img->height = n;
        img->rgba.resize(static_cast<size_t>(n) * n * 4);
        // A repeatable pseudo-random value from 0 to 1 for a lattice point. Wrapping the
        // coordinates at the period makes the right edge use the same values as the left, so the
        // image tiles; the second modulo brings negative coordinates into range.
        auto lattice = [](int x, int y, int period) {
            x = ((x % period) + period) % period;
            y = ((y % period) + period) % period;
            std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                              static_cast<std::uint32_t>(period) * 2246822519u;
            h = (h ^ (h >> 13)) * 1274126177u;
            return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
        };
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                float v = 0.0f, weight = 0.5f, total = 0.0f;
                // Four octaves with 4, 8, 16 and 32 cells across the image, each finer one at half
                // the weight. Every period divides 128, so cells are whole pixels wide, from 32
                // down to 4.
                for (int period = 4; period <= 32; period *= 2, weight *= 0.5f) {
                    const float fx = static_cast<float>(x) * period / n, fy = static_cast<float>(y) * period / n;
                    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
                    float tx = fx - ix, ty = fy - iy;
                    // Smoothstep: the slope is zero at both ends of a cell, so no creases show
                    // along the lattice lines.
                    tx = tx * tx * (3 - 2 * tx);
                    ty = ty * ty * (3 - 2 * ty);
                    const float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
                    const float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
                    v += weight * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
                    total += weight;
                }
                std::uint8_t* p = &img->rgba[(static_cast<size_t>(y) * n + x) * 4];
                // The weights add up to 0.9375; dividing by their sum brings the value back to 0
                // to 1, so it fits a byte.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v / total * 255.0f);
                p[3] = 255;
            }
        }
        return img;
    }();
    return image;
}

// No material means lit, so a mesh without one is still drawn.
ShaderKind KindOf(const Material* m) { return m != nullptr ? m->shader : ShaderKind::Lit; }

bool InMask(const Camera& cam, const Component& c) {
    const int layer = c.GetSceneObject().layer;
    // Layers outside 0 to 31 have no bit in the mask and are shown by every camera; the range test
    // also keeps the shift defined.
    return layer < 0 || layer > 31 || (cam.cullingMask & (1u << layer)) != 0;
}

// A soft round dot: what a particle looks like without a texture.
const std::shared_ptr<const Image>& SoftDot() {
    static const std::shared_ptr<const Image> image = [] {
        auto img = std::make_shared<Image>();
        img->width = img->height = 32;
        img->rgba.resize(32 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The middle lies between pixels 15 and 16. The four pixels around it are about
                // 0.044 from it, giving an alpha of 232; towards the border the clamp and the
                // square take it to 0, so no square outline shows.
                const float d = glm::length(glm::vec2(x - 15.5f, y - 15.5f)) / 16.0f;
                const float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
                std::uint8_t* p = &img->rgba[(y * 32 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
            }
        }
        return img;
    }();
    return image;
}

constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4

// Renderers alive now, counted up by the constructor and down by the destructor.
int renderers = 0;

}  // namespace

bool Renderer::AnyExists() { return renderers > 0; }

// Makes GL objects at once, so a GL context must be current, here and in the destructor alike.
Renderer::Renderer(bool gles) : shaders_(gles), skyFallback_(ShaderKind::Sky) {
    ++renderers;
    glGenBuffers(1, &frameBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer_);
    // Only reserves the space; SetUpFrame fills it each frame.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    // Holds no attributes: the sky and the stretch draw use no vertex buffer, yet a core profile
    // wants a vertex array bound.
    glGenVertexArrays(1, &emptyVao_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVertices_);
    glGenBuffers(1, &particleIndices_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    // The vertex array remembers this binding, so DrawParticles can fill and use the index buffer
    // with just the vertex array bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
    // 9 floats make 36 bytes a vertex, with the position at byte 0, the uv at 12 and the colour at
    // 20. Slot 1 stays off, as particles carry nothing for it.
    const GLsizei stride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    --renderers;
    glDeleteBuffers(1, &frameBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVertices_);
    glDeleteBuffers(1, &particleIndices_);
}

// Draws from the bound vertex array with the program in use. GL wants the start as a byte offset,
// so index 6 becomes 24.
void Renderer::Draw(int indexCount, size_t firstIndex) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += indexCount / 3;
    // With flushEvery_ at 0 there is no flush. The count runs on across frames, since DrawScene
    // does not reset it.
    if (flushEvery_ > 0 && ++drawsSinceFlush_ >= flushEvery_) {
        glFlush();
        drawsSinceFlush_ = 0;
    }
}

// Must run before anything is collected: culling, distances and light choice all read the members
// it sets.
void Renderer::SetUpFrame(const Camera& camera, const RenderSettings& settings, float aspect) {
    const glm::mat4 viewProj = camera.ViewProjection(aspect);
    const Transform& t = camera.GetTransform();
    cameraPos_ = t.Position();
    cameraRotation_ = glm::mat4_cast(t.Rotation());
    planes_ = FrustumPlanes(viewProj);
    frame_ = FrameUniforms{};
    frame_.viewProj = viewProj;
    frame_.invViewProj = glm::inverse(viewProj);
    frame_.cameraPos = glm::vec4(cameraPos_, Time::SinceStart());
    frame_.ambient = glm::vec4(glm::vec3(settings.ambientColor) * settings.ambientIntensity, 1.0f);

    points_.clear();
    // The first directional light with some intensity becomes the sun; further ones are ignored.
    bool sun = false;
    for (const Light* l : RenderList<Light>::All()) {
        if (l->intensity <= 0.0f) continue;
        if (l->type == LightType::Directional && !sun) {
            sun = true;
            frame_.sunDir = glm::vec4(glm::normalize(l->Direction()), 1.0f);
            frame_.sunColor = glm::vec4(glm::vec3(l->color) * l->intensity, 1.0f);
        } else if (l->type != LightType::Directional && l->range > 0.0f && points_.size() < kMaxFrameLights) {
            // Only lights whose reach touches the view can light what is drawn.
            const Transform& at = l->GetTransform();
            if (!Visible(planes_, glm::vec4(at.Position(), l->range))) continue;
            // A point light keeps the default cone, lit all round; only a spot replaces it.
            FrameLight f{at.Position(), l->range, glm::vec3(l->color) * l->intensity};
            if (l->type == LightType::Spot) f.cone = glm::vec4(glm::normalize(l->Direction()), l->ConeCosine());
            points_.push_back(f);
        }
    }
    frame_.fog = glm::vec4(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f, 0.0f);
    frame_.fogColor = settings.fogColor;

    // Refreshed each frame because the scene's settings may have changed; DrawSky passes this
    // material on as the fallback too.
    skyFallback_.SetColor("_TopColor", settings.skyTopColor);
    skyFallback_.SetColor("_HorizonColor", settings.skyHorizonColor);
    skyFallback_.SetColor("_GroundColor", settings.skyGroundColor);
    const Material* sky = settings.skybox.get();
    // The skybox material wins for each colour it has by itself, so one that sets only "_TopColor"
    // takes the other two from the settings.
    auto skyColor = [&](const char* name) {
        return sky != nullptr && sky->HasProperty(name) ? sky->GetColor(name) : skyFallback_.GetColor(name);
    };
    const float exposure = sky != nullptr ? sky->GetFloat("_Exposure", 1.0f) : 1.0f;
    frame_.skyTop = skyColor("_TopColor") * exposure;
    frame_.skyHorizon = skyColor("_HorizonColor") * exposure;
    frame_.skyGround = skyColor("_GroundColor") * exposure;

    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer_);
    // Uploaded in one go, so every write to frame_ has to come before this.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &frame_);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer_);
}

void Renderer::ChooseLights(Item& item) const {
    item.lightCount = engine::ChooseLights(item.sphere, points_, item.lights, kMaxPointLights);
    // The flag also picks the shader variant later on, so it must be added after the item's other
    // features are assigned, or the assignment would wipe it.
    if (item.lightCount > 0) item.features |= kPointLights;
}

// The program must be in use. An item without the flag sets nothing here; for the others only the
// first lightCount entries are filled and sent.
void Renderer::SetLights(ShaderProgram& prog, const Item& item) {
    if ((item.features & kPointLights) == 0) return;
    glm::vec4 pos[kMaxPointLights], color[kMaxPointLights], cone[kMaxPointLights];
    for (int k = 0; k < item.lightCount; ++k) {
        const FrameLight& l = points_[item.lights[k]];
        pos[k] = glm::vec4(l.position, l.range);
        color[k] = glm::vec4(l.color, 1.0f);
        cone[k] = l.cone;
    }
    prog.Set("u_PointCount", item.lightCount);
    prog.Set("u_PointPos", pos, item.lightCount);
    prog.Set("u_PointColor", color, item.lightCount);
    prog.Set("u_PointCone", cone, item.lightCount);
}

// Draws the layers from back to front: atmosphere, then sun and moon, then clouds. Without an
// atmosphere it draws none of them and returns false, so that DrawSky paints the plain sky
// instead.
bool Renderer::DrawDome() {
    auto order = [](const Item& i) {
        const ShaderKind k = KindOf(i.material);
        return k == ShaderKind::Atmosphere ? 0 : k == ShaderKind::SkyBody ? 1 : 2;
    };
    std::stable_sort(dome_.begin(), dome_.end(), [&](const Item& a, const Item& b) { return order(a) < order(b); });
    if (dome_.empty() || order(dome_.front()) != 0) return false;
    for (const Item& item : dome_) {
        const ShaderKind kind = KindOf(item.material);
        // A clear sky's cloud layer would only cost its pixels.
        if (kind == ShaderKind::Clouds && item.material->GetFloat("_CloudDensity", 1.0f) <= 0.0f) continue;
        if (kind == ShaderKind::Atmosphere) {
            glDisable(GL_BLEND);
        } else {
            // The separate factors for clouds leave the alpha already in the picture untouched and
            // blend only the colour.
            glEnable(GL_BLEND);
            // Sun and moon add their light to the sky; clouds cover it.
            if (kind == ShaderKind::SkyBody) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        }
        ShaderProgram& prog = shaders_.Get(ShaderLibrary::ProgramFor(kind));
        prog.Use();
        if (kind == ShaderKind::Clouds) {
            const int unit = 0;
            glActiveTexture(GL_TEXTURE0 + unit);
            // The noise is bound for each cloud layer, as drawing another item may have put a
            // different texture on this unit.
            glBindTexture(GL_TEXTURE_2D, cache_.Texture(CloudNoise()));
            prog.Set("u_Noise", unit);
        }
        DrawMesh(item, prog, true);
    }
    glDisable(GL_BLEND);
    return true;
}

void Renderer::DrawSky(const RenderSettings& settings) {
    // Drawn on the far plane where nothing nearer has been drawn.
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the very depth the buffer was cleared to, so a strict less-than would reject
    // all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (DrawDome()) {
        // Both ways out switch depth writes and culling back on for the passes that follow.
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        return;
    }
    ShaderProgram& prog = shaders_.Get(Program::Sky);
    prog.Use();
    ShaderLibrary::Bind(prog, ShaderKind::Sky, settings.skybox.get(), cache_, &skyFallback_);
    glBindVertexArray(emptyVao_);
    // Three vertices without a buffer: the vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Sorts each renderer's materials into the dome, opaque or transparent list, one item per
// material, so extra materials draw the same mesh again.
void Renderer::CollectMeshes(const Camera& camera) {
    for (MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        const MeshPtr& mesh = r->GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const glm::vec4 sphere = r->WorldBoundingSphere();
        // The dome is drawn about the camera whatever its place, so it is never culled.
        if (r->material != nullptr && OnDome(r->material->shader) && InMask(camera, *r)) {
            ++stats_.objectsDrawn;
            for (const Material* m : r->Materials()) {
                // The first material decides that an object belongs to the dome; its other
                // materials are then drawn only if they are dome kinds too.
                if (m == nullptr || !OnDome(m->shader)) continue;
                Item item;
                item.renderer = r;
                item.material = m;
                dome_.push_back(item);
            }
            continue;
        }
        const float centre = glm::distance(glm::vec3(sphere), cameraPos_);
        // Distance to the sphere's near side, or 0 with the camera inside. A mesh centred 120 m
        // away with a radius of 30 m counts as 90 m, so a drawDistance of 100 still shows it.
        const float nearest = std::max(centre - sphere.w, 0.0f);
        const bool tooFar = r->drawDistance > 0.0f && nearest > r->drawDistance;
        // A dome object on a masked-out layer ends up here as well and counts as culled.
        if (tooFar || !InMask(camera, *r) || !Visible(planes_, sphere)) {
            ++stats_.objectsCulled;
            continue;
        }
        ++stats_.objectsDrawn;
        for (const Material* m : r->Materials()) {
            const ShaderKind kind = KindOf(m);
            // Sky materials colour the background (RenderSettings.skybox), not meshes.
            if (kind == ShaderKind::Sky) continue;
            Item item;
            item.renderer = r;
            item.material = m;
            item.sphere = sphere;
            item.features = ShaderLibrary::FeaturesFor(kind, m);
            // Lights are chosen for each item, since the step writes into the item and its
            // features.
            ChooseLights(item);
            if (IsTransparent(kind)) {
                // Blended items sort by their centre, solid ones by their nearest point, where
                // they could first hide something.
                item.distance = centre;
                transparent_.push_back(item);
            } else {
                item.distance = nearest;
                opaque_.push_back(item);
            }
        }
    }
}

// Culls and picks detail patch by patch, so a large terrain sends only what is in view.
void Renderer::CollectTerrains() {
    for (TerrainRenderer* t : RenderList<TerrainRenderer>::All()) {
        const std::vector<TerrainPatch>& patches = t->Patches();
        if (patches.empty()) continue;
        const glm::vec3 origin = t->GetTransform().Position();
        bool any = false;
        for (const TerrainPatch& patch : patches) {
            Item item;
            item.terrain = t;
            // Half the diagonal of the box is the radius of the sphere around it. Only the
            // terrain's position is added, in step with BindTerrain, which ignores rotation and
            // scale.
            item.sphere = glm::vec4(origin + patch.bounds.Center(), glm::length(patch.bounds.Extents()));
            if (!Visible(planes_, item.sphere)) continue;
            any = true;
            item.distance = std::max(glm::distance(glm::vec3(item.sphere), cameraPos_) - item.sphere.w, 0.0f);
            // Detail follows the patch's nearest point. The pointer leads into the terrain's own
            // patches, which must stay as they are until DrawOpaque has run.
            item.patch = &patch.levels[t->LevelAt(item.distance)];
            ChooseLights(item);
            opaque_.push_back(item);
        }
        // A terrain counts as one object however many of its patches are drawn.
        ++(any ? stats_.objectsDrawn : stats_.objectsCulled);
    }
}

// Draws into whatever target and viewport the caller has set; the size serves only for the aspect
// ratio and the stats.
void Renderer::DrawScene(glm::ivec2 size) {
    stats_ = RenderStats{};
    stats_.sceneSize = size;
    // glClear obeys the scissor box and the depth mask, so both must be reset first, or part of
    // the old picture or depth would remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const RenderSettings* found = RenderSettings::Find();
    const RenderSettings& settings = found != nullptr ? *found : RenderSettings::Defaults();
    // The height is held to at least 1 so that a window with no height does not divide by zero.
    SetUpFrame(*camera, settings, static_cast<float>(size.x) / std::max(size.y, 1));

    const glm::vec4& bg = camera->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);  // an offscreen picture may want its background clear
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed axes: front faces wind clockwise on screen
    glDisable(GL_BLEND);

    // The lists are members, so their memory is reused from frame to frame.
    opaque_.clear();
    transparent_.clear();
    dome_.clear();
    CollectMeshes(*camera);
    CollectTerrains();
    DrawOpaque();
    // The sky goes behind what is drawn: after the opaque pass, only uncovered pixels pay for it.
    if (camera->clearMode == CameraClear::Sky) DrawSky(settings);

    for (ParticleSystem* p : RenderList<ParticleSystem>::All()) {
        if (!InMask(*camera, *p)) continue;
        // Comes before the test for emptiness: a system unseen so far has no particles until this
        // call catches up, and skipping it would leave it empty for good.
        p->MarkSeen();
        if (p->ParticleCount() == 0) continue;
        Item item;
        item.particles = p;
        item.distance = glm::distance(p->GetTransform().Position(), cameraPos_);
        transparent_.push_back(item);
    }
    // Lower queues first, then far to near: items at 50 m and 10 m in queue 0 and one at 5 m in
    // queue 1 are drawn in that order. Particles have no material and count as queue 0. The stable
    // sort keeps a mesh's extra materials, all at one distance, in their given order.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        const int qa = a.material != nullptr ? a.material->renderQueue : 0;
        const int qb = b.material != nullptr ? b.material->renderQueue : 0;
        return qa != qb ? qa < qb : a.distance > b.distance;
    });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: over an empty pixel, a surface of
    // alpha 0.5 leaves 0.5 and a second one 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Still tested against solid things but not written, so one see-through surface does not cut
    // away another.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) {
        if (item.particles != nullptr) {
            DrawParticles(*item.particles);
            continue;
        }
        ShaderProgram& prog = shaders_.Get(ShaderLibrary::ProgramFor(KindOf(item.material)), item.features);
        prog.Use();
        // A see-through surface first shows, fainter, where nearer things hide it; one more pass
        // over its own pixels only, so keep it to small things such as a placing ghost.
        const float seeThrough = item.material != nullptr ? item.material->GetFloat("_SeeThrough") : 0.0f;
        if (seeThrough > 0.0f) {
            // The reversed test passes only where something nearer is already in the depth buffer.
            glDepthFunc(GL_GREATER);
            DrawMesh(item, prog, true, std::min(seeThrough, 1.0f));
            glDepthFunc(GL_LEQUAL);
        }
        // Binds the material again, which also brings back the full "_Color" after the fainter
        // pass.
        DrawMesh(item, prog, true);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Sets the viewport to the full size, as the scene may have used a smaller one. Call it after
// DrawScene, which resets the stats this adds to; depth test, blending and culling stay off
// afterwards.
void Renderer::DrawStretched(unsigned texture, glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    ShaderProgram& prog = shaders_.Get(Program::Stretch);
    prog.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    prog.Set("u_Texture", 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

void Renderer::DrawOpaque() {
    // Near to far, so what stands behind is rejected by the depth test before it is shaded;
    // alpha-tested surfaces (which lose that early test) after everything solid.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        // Solid items give 0 and alpha-tested ones the flag's bit, so solid ones sort first at any
        // distance.
        const unsigned ta = a.features & kAlphaTest, tb = b.features & kAlphaTest;
        return ta != tb ? ta < tb : a.distance < b.distance;
    });
    // What the last draw left bound, so that neighbours sharing a program, material or terrain
    // skip the repeated setup.
    const ShaderProgram* bound = nullptr;
    const Material* material = nullptr;
    const TerrainRenderer* terrain = nullptr;
    for (const Item& item : opaque_) {
        const Program program = item.terrain != nullptr ? Program::Terrain : ShaderLibrary::ProgramFor(KindOf(item.material));
        ShaderProgram& prog = shaders_.Get(program, item.features);
        if (&prog != bound) {
            // A program keeps its own uniforms: whatever it had bound may have been replaced since.
            prog.Use();
            bound = &prog;
            material = nullptr;
            terrain = nullptr;
        }
        if (item.terrain == nullptr) {
            // The second test is needed because null also stands for nothing bound yet: without
            // it, a mesh with no material could be drawn with uniforms left from another.
            DrawMesh(item, prog, material != item.material || item.material == nullptr);
            material = item.material;
            terrain = nullptr;
            continue;
        }
        if (terrain != item.terrain) {
            BindTerrain(prog, *item.terrain);
            terrain = item.terrain;
            // The terrain has put its own textures on the units, so the next mesh must bind its
            // material afresh.
            material = nullptr;
        }
        // Lights differ from patch to patch, so they are set even when the terrain itself is
        // already bound.
        SetLights(prog, item);
        const GpuMesh& gpu = cache_.Mesh(*item.patch);
        glBindVertexArray(gpu.vao);
        Draw(gpu.indexCount);
    }
    // BindTerrain leaves its last layer's unit active; later code may count on unit 0.
    glActiveTexture(GL_TEXTURE0);
}

// The program must be in use already. Pass bindMaterial as false only if the last draw with this
// program bound the same material.
void Renderer::DrawMesh(const Item& item, ShaderProgram& prog, bool bindMaterial, float opacity) {
    const ShaderKind kind = KindOf(item.material);
    const glm::mat4 model = item.renderer->GetTransform().LocalToWorld();
    prog.Set("u_Model", model);
    // The inverse transpose keeps normals at right angles to a stretched surface: a scale of 2
    // along x halves a normal's x, where the model matrix would double it.
    prog.Set("u_NormalMatrix", glm::transpose(glm::inverse(model)));
    if (bindMaterial) ShaderLibrary::Bind(prog, kind, item.material, cache_);
    if (opacity != 1.0f) {
        const glm::vec4 color = item.material != nullptr ? item.material->GetColor("_Color") : glm::vec4(1.0f);
        // Has to follow Bind, which would overwrite it. A colour alpha of 0.6 at an opacity of 0.5
        // is sent as 0.3.
        prog.Set("_Color", glm::vec4(glm::vec3(color), color.a * opacity));
    }
    SetLights(prog, item);
    const bool doubleSided =
        kind == ShaderKind::Water || (item.material != nullptr && item.material->GetFloat("_DoubleSided") > 0.5f);
    if (doubleSided) glDisable(GL_CULL_FACE);
    const GpuMesh& gpu = cache_.Mesh(item.renderer->GetMesh());
    glBindVertexArray(gpu.vao);
    Draw(gpu.indexCount);
    if (doubleSided) glEnable(GL_CULL_FACE);
}

// Needs the program in use and sets up what all patches of one terrain share, so DrawOpaque calls
// it once for a run of them.
void Renderer::BindTerrain(ShaderProgram& prog, TerrainRenderer& t) {
    // Terrains are placed by position only, so heights read back where they are drawn.
    prog.Set("u_Model", glm::translate(glm::mat4(1.0f), t.GetTransform().Position()));
    prog.Set("u_NormalMatrix", glm::mat4(1.0f));
    glm::vec4 tiling[2] = {glm::vec4(1.0f), glm::vec4(1.0f)};
    // Goes through every slot, not just the layers in use: an absent one gets the white texture
    // and plain grey, so nothing from an earlier terrain shows through.
    for (int i = 0; i < TerrainRenderer::kMaxLayers; ++i) {
        const TerrainLayer* layer = i < static_cast<int>(t.layers.size()) ? &t.layers[i] : nullptr;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, layer != nullptr && layer->texture ? cache_.Texture(layer->texture.image)
                                                                         : cache_.White());
        const std::string n = std::to_string(i);
        prog.Set("_Layer" + n, i);
        prog.Set("_LayerColor" + n, layer != nullptr ? layer->color : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        // How often the texture repeats across the terrain: 200 m with tiles of 4 m gives 50. The
        // lower limit keeps a tile size of 0 from dividing by zero.
        const glm::vec2 repeats =
            layer != nullptr ? t.sizeXZ / glm::max(layer->tileSize, glm::vec2(1e-3f)) : glm::vec2(1.0f);
        // Two layers share a vec4: layer 1 goes to z and w of the first, layer 2 to x and y of the
        // second. The two vectors have room for four layers, so kMaxLayers must not go beyond 4.
        tiling[i / 2][(i % 2) * 2] = repeats.x;
        tiling[i / 2][(i % 2) * 2 + 1] = repeats.y;
    }
    prog.Set("_LayerTiling01", tiling[0]);
    prog.Set("_LayerTiling23", tiling[1]);
}

// Builds all quads on the CPU and draws them in one call. Expects the blended pass's state and at
// least one particle; DrawScene skips empty systems.
void Renderer::DrawParticles(ParticleSystem& p) {
    const std::vector<Particle>& particles = p.Particles();
    const size_t n = particles.size();
    // The first two columns of the camera's rotation are its right and up axes in the world.
    const glm::vec3 right = glm::vec3(cameraRotation_[0]), up = glm::vec3(cameraRotation_[1]);
    // 4 corners of 9 floats, so 36 floats a particle. The buffer is a member and keeps its memory
    // between systems.
    particleScratch_.resize(n * 4 * kParticleFloats);
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float* out = particleScratch_.data();
    glm::vec3 quad[4];
    for (const Particle& q : particles) {
        const glm::vec4 c = p.ColorSeenFrom(q, cameraPos_);
        p.Quad(q, cameraPos_, right, up, quad);
        for (int i = 0; i < 4; ++i) {
            const glm::vec3& pos = quad[i];
            const float v[kParticleFloats] = {pos.x, pos.y, pos.z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a};
            out = std::copy(v, v + kParticleFloats, out);
        }
    }
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(float)),
                 particleScratch_.data(), GL_STREAM_DRAW);
    // The indices depend only on a quad's number, so they are rebuilt only to grow, at least
    // doubling: a capacity of 100 asked for 120 becomes 200.
    if (particleIndexCapacity_ < n) {
        particleIndexCapacity_ = std::max<size_t>(n, particleIndexCapacity_ * 2);
        std::vector<std::uint32_t> idx;
        idx.reserve(particleIndexCapacity_ * 6);
        for (std::uint32_t i = 0; i < particleIndexCapacity_; ++i) {
            const std::uint32_t b = i * 4;
            // Two triangles sharing the diagonal from corner 0 to corner 2, matching the corner
            // order that Quad writes.
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
    ShaderProgram& prog = shaders_.Get(Program::Particle);
    prog.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.Texture(p.texture ? p.texture.image : SoftDot()));
    prog.Set("_MainTex", 0);
    prog.Set("u_Additive", p.additive ? 1.0f : 0.0f);
    // Adds the shader's colour as it comes, without weighting it by alpha here; u_Additive tells
    // the shader which of the two blends is in use.
    if (p.additive) glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_CULL_FACE);
    Draw(static_cast<int>(n * 6));
    glEnable(GL_CULL_FACE);
    // Puts back the blending DrawScene set, which the next see-through item relies on.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ++stats_.objectsDrawn;
}

}  // namespace engine
