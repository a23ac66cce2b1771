/*
 * Grows grass in square cells around the main camera and removes the cells left behind. OnCreate
 * takes the terrain data and makes a material for each detail layer; OnLateFrame then runs Update,
 * which drops far cells, builds near ones through BuildCell and chooses a full or thinned mesh for
 * each by distance. Cells, tufts and clearings are all measured from this object's position. The
 * variation comes from Hash01 of detail cell, layer and tuft numbers, not from a running
 * generator, so the order in which cells are built plays no part in it.
 */
#include "world/IslandGrass.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainData.h"
#include "world/IslandMath.h"
#include "world/IslandTerrain.h"
#include "world/TreeController.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace world {

ENGINE_COMPONENT(IslandGrass, "IslandGrass") {
    c.Field("distance", &IslandGrass::distance);
    c.Field("cellSize", &IslandGrass::cellSize);
    c.Field("tuftsPerDensity", &IslandGrass::tuftsPerDensity);
    c.Field("tuftSize", &IslandGrass::tuftSize);
    c.Field("groundCover", &IslandGrass::groundCover);
    c.Field("maxSteepness", &IslandGrass::maxSteepness);
    c.Field("aboveWater", &IslandGrass::aboveWater);
    c.Field("maxBuildsPerFrame", &IslandGrass::maxBuildsPerFrame);
    c.Field("thinDistance", &IslandGrass::thinDistance);
    c.Field("thinShare", &IslandGrass::thinShare);
}

namespace {

// BuildCell draws sizes up to this, and TallestTuft, BladeReach and the clearings rely on it as
// the upper limit.
constexpr float kLargestTuft = 1.3f;  // the most a tuft's size is drawn up to

// One upright quad through `base`, facing both ways, the texture's bottom on the ground.
void AddQuad(engine::Mesh& m, glm::vec3 base, glm::vec3 across, float height, const glm::vec4& tint) {
    // Taken before the new corners are added, so the indices below point at this quad's own four.
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    const glm::vec3 up(0.0f, height, 0.0f);
    m.positions.insert(m.positions.end(), {base - across, base + across, base + across + up, base - across + up});
    // The v range stops 0.01 short of both ends, keeping samples off the border, where a repeating
    // texture would blend in its opposite edge.
    m.uvs.insert(m.uvs.end(), {{0.0f, 0.01f}, {1.0f, 0.01f}, {1.0f, 0.99f}, {0.0f, 0.99f}});
    // Lit like the ground under them, from either side.
    m.normals.insert(m.normals.end(), 4, glm::vec3(0.0f, 1.0f, 0.0f));
    m.colors.insert(m.colors.end(), 4, tint);
    // The last two triangles are the first two with their winding reversed, so one pair faces the
    // viewer from either side even when back faces are culled.
    m.indices.insert(m.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3,
                                       first, first + 2, first + 1, first, first + 3, first + 2});
}

}  // namespace

int IslandGrass::TuftCount() const {
    int n = 0;
    for (const auto& [key, cell] : cells_) n += cell.tufts;
    return n;
}

void IslandGrass::OnCreate() {
    island_ = GetComponent<IslandTerrain>();
    if (island_ == nullptr) {
        engine::Log::ErrorAt(this, "Grass needs an IslandTerrain on the same object");
        return;
    }
    data_ = island_->Data();
    // A null data_ switches the grass off: OnLateFrame, Refresh and TuftsAt test it before going
    // further.
    if (data_ == nullptr) return;
    waterLevel_ = island_->waterLevel;
    // Update divides by the cell size, and very small cells would mean a great many objects.
    cellSize = std::max(cellSize, 2.0f);
    // Materials are stored in the order of the detail layers, because BuildCell looks them up by
    // layer number.
    for (const engine::DetailLayer& layer : data_->DetailLayers()) {
        auto m = engine::Material::Create(engine::ShaderKind::Lit);
        m->SetTexture("_MainTex", engine::Sprite::Load(island_->GrassTexturePath(layer.texture)));
        m->SetFloat("_Cutoff", 0.5f);
        m->SetFloat("_Glossiness", 0.0f);
        materials_.push_back(std::move(m));
    }
}

void IslandGrass::OnLateFrame() {
    const engine::Camera* camera = engine::Camera::Main();
    // Grass is only for the picture: none is grown while nothing draws.
    if (camera == nullptr || data_ == nullptr || !engine::Renderer::AnyExists()) return;
    // With no cell standing, all cells within reach are built in one go, so the first picture has
    // its grass. The test comes before Update drops any cells, so after a long jump the grass
    // fills in by maxBuildsPerFrame instead.
    Update(camera->GetTransform().Position(), cells_.empty());
}

void IslandGrass::Refresh(const glm::vec3& viewer) {
    if (data_ == nullptr) return;
    clearingsFound_ = false;  // asked for: the water sources are looked at again
    // Cells already standing keep their tufts; the new clearings shape the cells built from here
    // on.
    Update(viewer, true);
}

void IslandGrass::Update(const glm::vec3& viewer, bool all) {
    const glm::vec3 local = viewer - GetTransform().Position();
    const glm::vec2 at(local.x, local.z);
    auto rectOf = [this](Key k) {
        const glm::vec2 min(k.first * cellSize, k.second * cellSize);
        return std::make_pair(min, min + glm::vec2(cellSize));
    };
    // Cells left well behind go.
    for (auto it = cells_.begin(); it != cells_.end();) {
        const auto [min, max] = rectOf(it->first);
        // Cells are built closer than distance but dropped a whole cell size beyond it. With
        // distance 60 and cellSize 10, one built at 59 stays until past 70, so a viewer pacing
        // over the border does not cause constant rebuilding.
        if (DistanceToRect(at, min, max) > distance + cellSize) {
            // Erasing the entry would leave the scene object standing, so it is destroyed first.
            for (const Kind& k : it->second.kinds) engine::Engine::Get().Destroy(&k.renderer->GetSceneObject());
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    // Cells within reach come, nearest first.
    std::vector<std::pair<float, Key>> wanted;
    // Floor, not a plain cast, which rounds towards zero: a reach ending at -5 with cells of 10
    // must give cell -1, off the island, and not cell 0.
    const int x0 = static_cast<int>(std::floor((at.x - distance) / cellSize));
    const int x1 = static_cast<int>(std::floor((at.x + distance) / cellSize));
    const int z0 = static_cast<int>(std::floor((at.y - distance) / cellSize));
    const int z1 = static_cast<int>(std::floor((at.y + distance) / cellSize));
    for (int z = std::max(z0, 0); z <= z1; ++z) {
        for (int x = std::max(x0, 0); x <= x1; ++x) {
            const Key key{x, z};
            const auto [min, max] = rectOf(key);
            // The loops start at cell 0 because the terrain begins at local zero; this test cuts
            // off its far sides and skips cells that already stand.
            if (min.x >= data_->size.x || min.y >= data_->size.z || cells_.contains(key)) continue;
            const float d = DistanceToRect(at, min, max);
            if (d < distance) wanted.emplace_back(d, key);
        }
    }
    // Pairs sort by distance and then by key, so equally near cells have a fixed order.
    std::sort(wanted.begin(), wanted.end());
    // A setting of zero or less still builds one cell a frame, otherwise the grass would never
    // fill in.
    const size_t builds = all ? wanted.size() : std::min<size_t>(wanted.size(), std::max(maxBuildsPerFrame, 1));
    // Put off until a cell is really to be built, and then done once, because it searches all tree
    // controllers and their meshes.
    if (builds > 0 && !clearingsFound_) FindClearings();
    for (size_t i = 0; i < builds; ++i) cells_.emplace(wanted[i].second, BuildCell(wanted[i].second));
    for (auto& [key, cell] : cells_) {
        const auto [min, max] = rectOf(key);
        const bool thin = DistanceToRect(at, min, max) > thinDistance;
        for (Kind& k : cell.kinds) {
            // A cell whose thinned mesh came out empty has none stored and keeps its full mesh at
            // any distance.
            const engine::MeshPtr& show = thin && k.thin ? k.thin : k.full;
            if (k.renderer->GetMesh() != show) k.renderer->SetMesh(show);
        }
    }
}

// Averages groundCover over the ground textures, weighted by their share at this point. Weights
// 0.6 and 0.2 with covers 1 and 0 give 0.6 / 0.8 = 0.75. A texture beyond the end of groundCover
// counts as bare ground, and a point with no weight at all gives 0.
float IslandGrass::Cover(int alphaX, int alphaZ) const {
    const int res = data_->AlphamapResolution();
    const size_t cell = static_cast<size_t>(std::clamp(alphaZ, 0, res - 1)) * res + std::clamp(alphaX, 0, res - 1);
    float sum = 0.0f, cover = 0.0f;
    for (int l = 0; l < data_->AlphamapLayers(); ++l) {
        const float w = data_->Alphamap(l)[cell];
        sum += w;
        if (l < static_cast<int>(groundCover.size())) cover += w * groundCover[l];
    }
    return sum > 1e-4f ? cover / sum : 0.0f;
}

// The expected number of tufts per unit of ground area, before steepness, water and clearings are
// considered. An amount of 4 with tuftsPerDensity 0.5 and cover 0.75 expects 1.5 tufts; on a
// detail cell of area 3 that is 0.5.
float IslandGrass::TuftsAt(const glm::vec3& world) const {
    if (data_ == nullptr) return 0.0f;
    const engine::TerrainData& d = *data_;
    const glm::vec3 local = world - GetTransform().Position();
    const float u = local.x / d.size.x, v = local.z / d.size.z;
    const int res = d.DetailResolution();
    // Exactly 1 is refused as well, since it would index one past the last row or column.
    if (u < 0.0f || v < 0.0f || u >= 1.0f || v >= 1.0f || res <= 0) return 0.0f;
    const size_t cell = static_cast<size_t>(v * res) * res + static_cast<size_t>(u * res);
    float amount = 0.0f;
    for (const engine::DetailLayer& layer : d.DetailLayers()) {
        // A layer whose size does not match the resolution is passed over, as in BuildCell,
        // because the index could run past its end.
        if (layer.density.size() == static_cast<size_t>(res) * res) amount += static_cast<float>(layer.density[cell]);
    }
    const float cellArea = (d.size.x / res) * (d.size.z / res);
    return amount * tuftsPerDensity *
           Cover(static_cast<int>(u * d.AlphamapResolution()), static_cast<int>(v * d.AlphamapResolution())) / cellArea;
}

float IslandGrass::TallestTuft() const { return tuftSize.y * kLargestTuft; }

// A tuft's blades spread half its width from where it stands.
float IslandGrass::BladeReach() const { return tuftSize.x * 0.5f * kLargestTuft; }

void IslandGrass::KeepClear(const glm::vec3& world, float radius) {
    const glm::vec3 origin = GetTransform().Position();
    // Widened by the blades' reach, so that blades as well as tuft centres stay out. It counts
    // from the next FindClearings, so call this before the first cells are built or follow it with
    // Refresh.
    keptClear_.push_back({glm::vec2(world.x - origin.x, world.z - origin.z), radius + BladeReach()});
}

void IslandGrass::FindClearings() {
    clearingsFound_ = true;
    // Starts over from the kept patches, so a repeated search does not pile up the same water
    // sources.
    clearings_ = keptClear_;
    const glm::vec3 origin = GetTransform().Position();
    for (TreeController* source : engine::Engine::Get().FindAll<TreeController>()) {
        if (!source->isWater) continue;
        // Starts inside out, so any corner replaces it; if it is still inside out afterwards, no
        // mesh was found.
        glm::vec2 min(1e30f), max(-1e30f);
        for (engine::MeshRenderer* r : source->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::MeshPtr& mesh = r->GetMesh();
            if (!mesh || mesh->positions.empty()) continue;
            const engine::Bounds& b = mesh->GetBounds();
            const glm::mat4 toWorld = r->GetTransform().LocalToWorld();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the counter choose the sides: corner 5 is max x, min y, max z.
                // All eight are needed because a rotated box can have its outermost point at any
                // of them.
                const glm::vec3 local(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                                      corner & 4 ? b.max.z : b.min.z);
                const glm::vec3 w(toWorld * glm::vec4(local, 1.0f));
                min = glm::min(min, glm::vec2(w.x, w.z));
                max = glm::max(max, glm::vec2(w.x, w.z));
            }
        }
        if (min.x > max.x) continue;  // draws nothing: nothing to keep clear
        // A tuft's blades spread half its width from where it stands.
        const float reach = tuftSize.x * 0.5f * kLargestTuft;
        const glm::vec2 half = (max - min) * 0.5f;
        // A circle around the middle of the footprint: one of 4 by 2 gets a radius of 2 plus the
        // reach.
        clearings_.push_back({(min + max) * 0.5f - glm::vec2(origin.x, origin.z), std::max(half.x, half.y) + reach});
    }
}

bool IslandGrass::InClearing(const std::vector<Clearing>& near, glm::vec2 p) {
    return std::any_of(near.begin(), near.end(), [p](const Clearing& c) { return glm::distance(p, c.centre) < c.radius; });
}

IslandGrass::Cell IslandGrass::BuildCell(Key key) {
    Cell cell;
    const engine::TerrainData& d = *data_;
    const int res = d.DetailResolution();
    const glm::vec2 step(d.size.x / res, d.size.z / res);
    // The sea limit as a height above this object: water at 10, the object at 4 and aboveWater 0.5
    // give 6.5.
    const float seaInIsland = waterLevel_ - GetTransform().Position().y + aboveWater;
    // The range excludes its end, and the next cell starts at that same number, so no detail cell
    // is planted twice. With cellSize 10 and a step of 3, cell 0 takes detail cells 0 to 2 and
    // cell 1 takes 3 to 5.
    const int dx0 = static_cast<int>(std::floor(key.first * cellSize / step.x));
    const int dx1 = std::min(res, static_cast<int>(std::floor((key.first + 1) * cellSize / step.x)));
    const int dz0 = static_cast<int>(std::floor(key.second * cellSize / step.y));
    const int dz1 = std::min(res, static_cast<int>(std::floor((key.second + 1) * cellSize / step.y)));
    // Every pickup leaves a patch: only the few that touch this cell are asked about each tuft.
    const glm::vec2 lo(key.first * cellSize, key.second * cellSize), hi = lo + glm::vec2(cellSize);
    std::vector<Clearing> near;
    for (const Clearing& c : clearings_) {
        // Compares the circle's bounding square, so one just off a corner may be kept needlessly;
        // InClearing measures the true distance.
        if (glm::all(glm::greaterThan(c.centre + c.radius, lo)) && glm::all(glm::lessThan(c.centre - c.radius, hi))) near.push_back(c);
    }
    for (size_t kind = 0; kind < d.DetailLayers().size() && kind < materials_.size(); ++kind) {
        const std::vector<int>& density = d.DetailLayers()[kind].density;
        if (density.size() != static_cast<size_t>(res) * res) continue;
        auto mesh = std::make_shared<engine::Mesh>();
        auto thin = std::make_shared<engine::Mesh>();
        mesh->name = "grass";
        thin->name = "grass thinned";
        for (int z = std::max(dz0, 0); z < dz1; ++z) {
            for (int x = std::max(dx0, 0); x < dx1; ++x) {
                const int amount = density[static_cast<size_t>(z) * res + x];
                if (amount <= 0) continue;
                const float u = (x + 0.5f) / res, v = (z + 0.5f) / res;
                const float cover = Cover(static_cast<int>(u * d.AlphamapResolution()),
                                          static_cast<int>(v * d.AlphamapResolution()));
                const auto sx = static_cast<std::uint32_t>(x), sz = static_cast<std::uint32_t>(z);
                // Each layer has its own block of 4096 hash numbers. The first serves the tuft
                // count, and each tuft then takes a step of 8, using six: tuft 0 of layer 0 has 1
                // to 6, tuft 1 has 9 to 14. That leaves room for 512 tufts per detail cell before
                // a layer runs into the next one's block.
                const auto salt = static_cast<std::uint32_t>(kind) * 4096u;
                const float expected = amount * tuftsPerDensity * cover;
                // The hash decides the rounding: 1.5 expected tufts become 1 with a hash of 0.2
                // and 2 with 0.6. Plain truncation would leave ground expecting less than one tuft
                // entirely bare.
                const int count = static_cast<int>(expected + Hash01(sx, sz, salt));
                for (int t = 0; t < count; ++t) {
                    const auto id = salt + 1u + static_cast<std::uint32_t>(t) * 8u;
                    const glm::vec2 p((x + Hash01(sx, sz, id)) * step.x, (z + Hash01(sx, sz, id + 1)) * step.y);
                    const float pu = p.x / d.size.x, pv = p.y / d.size.z;
                    const float ground = d.GetInterpolatedHeight(pu, pv);
                    // A refused tuft is not placed elsewhere, so the count is an upper limit.
                    if (ground < seaInIsland || d.GetSteepness(pu, pv) > maxSteepness || InClearing(near, p)) continue;
                    const float size = 0.7f + (kLargestTuft - 0.7f) * Hash01(sx, sz, id + 2);
                    // Half a turn covers all directions, since the quads show both sides.
                    const float yaw = glm::pi<float>() * Hash01(sx, sz, id + 3);
                    const float shade = 0.8f + 0.3f * Hash01(sx, sz, id + 4);
                    // The quad's bottom edge is level, so sinking it a little narrows the gap
                    // below it on a slope.
                    const glm::vec3 base(p.x, ground - 0.05f, p.y);
                    // The second direction is the first turned a quarter, so the two quads cross
                    // and the tuft has width from any side.
                    const glm::vec3 a(std::cos(yaw), 0.0f, std::sin(yaw)), b(-a.z, 0.0f, a.x);
                    const float half = tuftSize.x * 0.5f * size, height = tuftSize.y * size;
                    const glm::vec4 tint(shade, shade, shade, 1.0f);
                    // The thinned mesh repeats a share of the same tufts, so when Update swaps
                    // meshes the remaining ones stay where they were.
                    for (engine::Mesh* m : {mesh.get(), Hash01(sx, sz, id + 5) < thinShare ? thin.get() : nullptr}) {
                        if (m == nullptr) continue;
                        AddQuad(*m, base, a * half, height, tint);
                        AddQuad(*m, base, b * half, height, tint);
                    }
                    ++cell.tufts;
                }
            }
        }
        // Without tufts in this layer, no object is made.
        if (mesh->indices.empty()) continue;
        mesh->Changed();
        thin->Changed();
        engine::SceneObject* o = engine::Engine::Get().CreateObject("GrassCell");
        // The vertices are measured from the island's origin, so the cell's object hangs under it.
        o->GetTransform().SetParent(&GetTransform(), false);
        Kind k;
        k.renderer = o->AddComponent<engine::MeshRenderer>();
        k.renderer->material = materials_[kind];
        k.renderer->SetMesh(mesh);
        // Moved last, because the renderer needs the pointer above.
        k.full = std::move(mesh);
        if (!thin->indices.empty()) k.thin = std::move(thin);
        cell.kinds.push_back(std::move(k));
    }
    // Even a cell with nothing in it is returned and stored, which stops Update from building it
    // again each frame.
    return cell;
}

}  // namespace world
