#include "engine/navigation/NavSceneGeometry.h"

#include "engine/terrain/TerrainData.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, NavGeometrySource>& Sources() {
    static std::map<std::string, NavGeometrySource> sources;
    return sources;
}
}  // namespace

void AddNavGeometrySource(const std::string& name, NavGeometrySource source) { Sources()[name] = std::move(source); }

void RemoveNavGeometrySource(const std::string& name) { Sources().erase(name); }

NavGeometry FromScene(LayerMask layers) {
    NavGeometry geometry;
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
