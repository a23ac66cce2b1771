#include "engine/navigation/NavSceneGeometry.h"

#include "engine/core/Engine.h"
#include "engine/core/Hash.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, NavGeometrySource>& Sources() {
    static std::map<std::string, NavGeometrySource> sources;
    return sources;
}

// Whether a switched-on body (kinematic ones move too) carries the collider. Asked
// of the components themselves: at scene load the bodies may not be in the physics world yet.
bool MovesWithABody(const Collider& c) {
    for (const Transform* t = &c.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const Rigidbody* body : t->GetSceneObject().GetComponents<Rigidbody>()) {
            if (body->Enabled()) return true;
        }
    }
    return false;
}

// Colliders that never move (no body, not triggers) on these layers, with the area they give.
template <typename Visit>
void ForStaticColliders(LayerMask layers, LayerMask waterLayers, Visit visit) {
    for (Collider* c : Engine::Get().FindAll<Collider>()) {
        if (!c->Enabled() || c->isTrigger || MovesWithABody(*c)) continue;
        const int layer = c->GetSceneObject().layer;
        if ((layers & MaskOf(layer)) == 0) continue;
        // The surface may be made before the terrain has joined the physics world.
        if (auto* terrain = dynamic_cast<TerrainCollider*>(c); terrain != nullptr && !terrain->HasHeights()) {
            terrain->LoadHeights();
        }
        const auto* modifier = c->GetSceneObject().GetComponent<NavMeshModifier>();
        const int area = modifier != nullptr && modifier->Enabled() ? modifier->area
                         : (waterLayers & MaskOf(layer)) != 0    ? nav_area::Water
                                                                 : nav_area::Walkable;
        visit(*c, area);
    }
}

void AddStaticColliders(NavGeometry& geometry, LayerMask layers, LayerMask waterLayers) {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    ForStaticColliders(layers, waterLayers, [&](const Collider& c, int area) {
        vertices.clear();
        indices.clear();
        c.AppendTriangles(vertices, indices);
        const std::vector<std::uint32_t> triangles(indices.begin(), indices.end());
        geometry.AddTriangles(vertices, triangles, area);
    });
}

}  // namespace

void AddNavGeometrySource(const std::string& name, NavGeometrySource source) { Sources()[name] = std::move(source); }

void RemoveNavGeometrySource(const std::string& name) { Sources().erase(name); }

std::uint64_t SceneFingerprint(LayerMask layers, LayerMask waterLayers, float waterLevel, std::uint64_t seed, bool& empty) {
    empty = true;
    std::uint64_t h = seed;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    ForStaticColliders(layers, waterLayers, [&](const Collider& c, int area) {
        empty = false;
        // A height field by its heights' fingerprint, kept with them, and where it lies.
        if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) {
            if (!terrain->HasHeights()) return;
            const glm::vec3 origin = terrain->Origin();
            const float key[8] = {origin.x, origin.y, origin.z, terrain->size.x, terrain->size.y, terrain->size.z,
                                  waterLevel, static_cast<float>(area)};
            const std::uint64_t heights = terrain->HeightsFingerprint();
            h = HashBytes(key, sizeof(key), HashBytes(&heights, sizeof(heights), h));
            return;
        }
        // Anything else is a handful of triangles.
        vertices.clear();
        indices.clear();
        c.AppendTriangles(vertices, indices);
        const float key[2] = {waterLevel, static_cast<float>(area)};
        h = HashBytes(vertices.data(), vertices.size() * sizeof(glm::vec3), h);
        h = HashBytes(indices.data(), indices.size() * sizeof(int), h);
        h = HashBytes(key, sizeof(key), h);
    });
    // Other sources have no data of their own to go by: what they add, as a build would see it.
    for (const auto& [name, source] : Sources()) {
        NavGeometry added;
        source(added, layers);
        if (added.Empty()) continue;
        empty = false;
        added.MarkBelow(waterLevel, nav_area::Water);
        h = added.Fingerprint(h);
    }
    return h;
}

NavGeometry FromScene(LayerMask layers, LayerMask waterLayers) {
    NavGeometry geometry;
    AddStaticColliders(geometry, layers, waterLayers);
    for (const auto& [name, source] : Sources()) source(geometry, layers);
    return geometry;
}

NavHeightField HeightFieldFromTerrain(const TerrainData& terrain, float waterLevel) {
    NavHeightField f;
    const int n = terrain.HeightmapResolution();
    f.columns = n;
    f.rows = n;
    f.size = glm::vec2(terrain.size.x, terrain.size.z);
    f.origin = terrain.origin;
    f.waterLevel = waterLevel;
    f.heights.reserve(terrain.Heights().size());
    for (float h : terrain.Heights()) f.heights.push_back(h * terrain.size.y);
    return f;
}

}  // namespace engine
