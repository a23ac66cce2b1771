/*
 * Turns one terrain resource into the island: drawn ground, ground collider, sea and invisible
 * border walls. Data loads the terrain on first use, and the other methods take it from there, so
 * other components may ask for heights before OnCreate has run. OnCreate moves the object to the
 * terrain's corner and then feeds or creates each part, reusing components and a water child that
 * already exist. If the terrain can't be loaded, OnCreate makes nothing and GroundHeight falls
 * back to the sea level.
 */
#include "world/IslandTerrain.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"
#include "services/ObjectNames.h"

#include <map>
#include <mutex>

namespace world {

ENGINE_COMPONENT(IslandTerrain, "IslandTerrain") {
    c.Field("terrainData", &IslandTerrain::terrainData);
    c.Field("waterLevel", &IslandTerrain::waterLevel);
    c.Field("waterExtent", &IslandTerrain::waterExtent);
}

namespace {

// A terrain read once serves every island made from it while any is alive.
std::shared_ptr<const engine::TerrainData> LoadShared(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const engine::TerrainData>> cache;
    // Held during the load as well, so two threads asking for the same path don't both read it.
    std::lock_guard lock(mutex);
    // The cache holds weak pointers: it never keeps a terrain alive, and one that has been
    // released is loaded anew. A failed load stores no terrain, so another island may try the path
    // again.
    if (auto alive = cache[path].lock()) return alive;
    std::optional<engine::TerrainData> loaded = engine::TerrainData::LoadResource(path);
    if (!loaded) return nullptr;
    auto shared = std::make_shared<const engine::TerrainData>(std::move(*loaded));
    cache[path] = shared;
    return shared;
}

// Bare means without a slash or a dot; anything else is taken as a path already.
bool IsBare(const std::string& name) { return name.find('/') == std::string::npos && name.find('.') == std::string::npos; }

}  // namespace

// Loads on the first call and returns the same terrain afterwards. The pointer belongs to this
// component's shared reference, so it must not be kept longer than the component. It is null after
// a failed load, which callers have to check.
const engine::TerrainData* IslandTerrain::Data() {
    if (!data_ && !failed_) {
        data_ = LoadShared(terrainData);
        if (!data_) {
            // Remembered so that the load isn't repeated and the error is logged once, however
            // often the height is asked for.
            failed_ = true;
            engine::Log::ErrorAt(this, "The island cannot be made without its terrain '{0}'", terrainData);
        }
    }
    return data_.get();
}

float IslandTerrain::GroundHeight(const glm::vec3& worldPoint) {
    const engine::TerrainData* data = Data();
    return data != nullptr ? data->SampleHeight(worldPoint) : waterLevel;
}

// Tests x and z only, with the borders counted as inside; a point high above the island is still
// contained. Without a terrain nothing is.
bool IslandTerrain::Contains(const glm::vec3& p) {
    const engine::TerrainData* data = Data();
    if (data == nullptr) return false;
    const glm::vec3 low = data->origin;
    const glm::vec3 high = data->origin + data->size;
    return p.x >= low.x && p.x <= high.x && p.z >= low.z && p.z <= high.z;
}

// "Palm" becomes "templates/Palm", while "plants/Palm" is returned unchanged.
std::string IslandTerrain::TreeTemplatePath(const std::string& name) {
    return IsBare(name) ? "templates/" + name : name;
}

// "Fern" becomes "textures/Fern.png"; a name with a slash or a dot stays as it is.
std::string IslandTerrain::GrassTexturePath(const std::string& name) {
    return IsBare(name) ? "textures/" + name + ".png" : name;
}

void IslandTerrain::OnCreate() {
    const engine::TerrainData* data = Data();
    if (data == nullptr) return;
    // The terrain data says where its corner lies; the renderer and the collider start there.
    GetTransform().SetPosition(data->origin);
    GetSceneObject().layer = records::layers::Terrain;
    FeedRenderer(*data);
    FeedCollider(*data);
    MakeWater(*data);
    MakeEdges(*data);
    // The navigation surface gets the same sea level as the water that is drawn. An island without
    // one goes without.
    if (auto* surface = GetComponent<engine::NavMeshSurface>()) surface->waterLevel = waterLevel;
}

void IslandTerrain::FeedRenderer(const engine::TerrainData& data) {
    auto* renderer = GetComponent<engine::TerrainRenderer>();
    if (renderer == nullptr) renderer = GetSceneObject().AddComponent<engine::TerrainRenderer>();
    const int n = data.HeightmapResolution();
    renderer->SetHeights(n, n, data.Heights(), glm::vec2(data.size.x, data.size.z), data.size.y);
    std::vector<engine::TerrainLayer> layers;
    std::vector<std::vector<float>> alphamaps;
    for (int i = 0; i < data.AlphamapLayers(); ++i) {
        const engine::SplatLayer& splat = data.SplatLayers()[i];
        engine::TerrainLayer layer;
        layer.texture = engine::Sprite::Load(splat.texture);
        layer.tileSize = splat.tileSize;
        // The tints the terrain publishes for its shaders colour the layers.
        const auto tint = data.shaderColors.find("_Color" + std::to_string(i));
        if (tint != data.shaderColors.end()) layer.color = tint->second;
        layers.push_back(std::move(layer));
        alphamaps.push_back(data.Alphamap(i));
    }
    if (layers.size() > engine::TerrainRenderer::kMaxLayers) {
        engine::Log::WarningAt(this, "The terrain has {0} ground layers; only the first {1} are drawn", layers.size(),
                               engine::TerrainRenderer::kMaxLayers);
        alphamaps.resize(engine::TerrainRenderer::kMaxLayers);
    }
    const int res = data.AlphamapResolution();
    renderer->SetSplat(std::move(layers), res, res, alphamaps);
}

void IslandTerrain::FeedCollider(const engine::TerrainData& data) {
    const int n = data.HeightmapResolution();
    // A collider already on the object gets the new size and heights in place, so there is never a
    // second one.
    if (auto* existing = GetComponent<engine::TerrainCollider>()) {
        existing->size = data.size;
        existing->SetHeights(n, n, data.Heights());
        return;
    }
    // Filled before it is attached, so it joins the physics world with its heights.
    auto collider = std::make_unique<engine::TerrainCollider>();
    collider->size = data.size;
    collider->SetHeights(n, n, data.Heights());
    GetSceneObject().AddComponentByClassInfo(std::move(collider));
}

void IslandTerrain::MakeWater(const engine::TerrainData& data) {
    // A water child that is already there is reused, and is moved and given a new mesh like a
    // fresh one.
    engine::Transform* child = GetTransform().Find(services::names::kWater);
    engine::SceneObject* water =
        child != nullptr ? &child->GetSceneObject() : engine::Engine::Get().CreateObject(std::string(services::names::kWater));
    water->layer = records::layers::Water;
    water->GetTransform().SetParent(&GetTransform(), false);
    // Set after the parenting, in world space: the middle of the terrain, at sea level.
    water->GetTransform().SetPosition(
        glm::vec3(data.origin.x + data.size.x * 0.5f, waterLevel, data.origin.z + data.size.z * 0.5f));
    auto* renderer = water->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) renderer = water->AddComponent<engine::MeshRenderer>();
    // Cells of some tens of metres: enough for the swells to move the surface near the shore.
    const glm::vec2 extent(data.size.x + 2.0f * waterExtent, data.size.z + 2.0f * waterExtent);
    // The sea reaches waterExtent past each border. For a 1000 m terrain and an extent of 500 m
    // the grid is 2000 m wide, in 64 cells of 31.25 m.
    renderer->SetMesh(engine::MeshLibrary::MakeGrid(extent.x, extent.y, 64, 64));
    // A material set beforehand is kept.
    if (!renderer->material) renderer->material = engine::Material::Create(engine::ShaderKind::Water);
}

void IslandTerrain::MakeEdges(const engine::TerrainData& data) {
    // Unlike the water, an existing edge is left as it is; going on would add four more walls to
    // it.
    if (GetTransform().Find(services::names::kWorldEdge) != nullptr) return;
    engine::SceneObject* edge = engine::Engine::Get().CreateObject(std::string(services::names::kWorldEdge));
    edge->GetTransform().SetParent(&GetTransform(), false);
    // The origin of the walls is the middle of the terrain, so their centres below are offsets
    // from it.
    edge->GetTransform().SetPosition(data.origin + glm::vec3(data.size.x * 0.5f, 0.0f, data.size.z * 0.5f));
    // Four slabs just inside the borders, far taller than anything can jump or fall.
    const float thick = 4.0f, tall = 4000.0f;
    const glm::vec2 half(data.size.x * 0.5f, data.size.z * 0.5f);
    // Each centre lies half a thickness inside its border. On a 1000 m side the wall is centred at
    // 498 and fills 496 to 500. Every wall runs the full length of its side, so they overlap at
    // the corners and leave no gap.
    const struct {
        glm::vec3 center, size;
    } walls[] = {
        {{half.x - thick * 0.5f, 0, 0}, {thick, tall, data.size.z}},
        {{-half.x + thick * 0.5f, 0, 0}, {thick, tall, data.size.z}},
        {{0, 0, half.y - thick * 0.5f}, {data.size.x, tall, thick}},
        {{0, 0, -half.y + thick * 0.5f}, {data.size.x, tall, thick}},
    };
    for (const auto& w : walls) {
        auto* box = edge->AddComponent<engine::BoxCollider>();
        box->center = w.center;
        box->size = w.size;
    }
}

}  // namespace world
