#include "engine/navigation/NavSceneGeometry.h"

#include "engine/core/Engine.h"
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

// Colliders that never move: no body, not triggers.
void AddStaticColliders(NavGeometry& geometry, LayerMask layers, LayerMask waterLayers) {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    for (Collider* c : Engine::Get().FindAll<Collider>()) {
        if (!c->Enabled() || c->isTrigger || MovesWithABody(*c)) continue;
        const int layer = c->GetSceneObject().layer;
        if ((layers & MaskOf(layer)) == 0) continue;
        // The surface may be made before the terrain has joined the physics world.
        if (auto* terrain = dynamic_cast<TerrainCollider*>(c); terrain != nullptr && !terrain->HasHeights()) {
            terrain->LoadHeights();
        }
        vertices.clear();
        indices.clear();
        c->AppendTriangles(vertices, indices);
        const std::vector<std::uint32_t> triangles(indices.begin(), indices.end());
        geometry.AddTriangles(vertices, triangles, (waterLayers & MaskOf(layer)) != 0 ? nav_area::Water : nav_area::Walkable);
    }
}

}  // namespace

void AddNavGeometrySource(const std::string& name, NavGeometrySource source) { Sources()[name] = std::move(source); }

void RemoveNavGeometrySource(const std::string& name) { Sources().erase(name); }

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
