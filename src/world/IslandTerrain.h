#pragma once
// The island the game is played on, from a saved terrain (the authoring tool's
// output). When it is created it hands the terrain's heights and ground layers
// to the TerrainRenderer, its heights to a TerrainCollider on the "Terrain"
// layer and its sea level to the NavMeshSurface (all on this object, made when
// missing except the navigation surface), and lays the water plane, its child
// "Water", at the sea level around and under the island. The child is made when
// missing; when authored, its MeshRenderer's material is the water's (scenes can
// then refer to the surface). IslandTrees and IslandGrass on the same object draw
// its plants. Invisible walls on the terrain's borders, its child "WorldEdge",
// keep walkers from leaving the height field and falling without end.
//
// Put it before the object's NavMeshSurface: the surface gathers the ground when
// it is created.

#include "engine/core/Component.h"
#include "engine/terrain/TerrainData.h"
#include "records/GameLinks.h"

#include <memory>
#include <string>

namespace world {

class IslandTerrain : public engine::Component, public records::Ground {
public:
    std::string terrainData = "terrain/island.json";  // resource path of the terrain descriptor
    float waterLevel = 8.0f;                          // world height of the sea
    float waterExtent = 1500.0f;                      // how far the sea reaches past the terrain's edges

    // The terrain, read on first use and shared by every island of the same file;
    // null (logged once) when it cannot be read.
    const engine::TerrainData* Data();
    // World height of the ground under a world point (its y is ignored); the sea
    // level when there is no terrain.
    float GroundHeight(const glm::vec3& worldPoint) override;
    // Whether the point lies over the terrain's rectangle; false when there is no terrain.
    bool Contains(const glm::vec3& worldPoint) override;

    // Names in the terrain data may be bare ("BigTree", "Grass"): a tree template
    // then lives under templates/, a grass texture under textures/ as a PNG.
    static std::string TreeTemplatePath(const std::string& name);
    static std::string GrassTexturePath(const std::string& name);

    void OnCreate() override;

private:
    void FeedRenderer(const engine::TerrainData& data);
    void FeedCollider(const engine::TerrainData& data);
    void MakeWater(const engine::TerrainData& data);
    void MakeEdges(const engine::TerrainData& data);

    std::shared_ptr<const engine::TerrainData> data_;
    bool failed_ = false;
};

}  // namespace world
