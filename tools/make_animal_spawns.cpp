// Places the island's animal spawn points: land points spread over the ground
// the animals can walk (on the navigation mesh, above the beach), water points
// in the sea off the shore, written as one template the game scene names.
// The land points fill the whole walkable ground, no two closer than the
// spacing: wherever the player walks (the camp, the paths out of it) there are
// always points at the middle distance where animals appear, so the animals
// that come are met. A point makes a kind about once a minute while the player
// is at that distance, and the cap on land animals holds their number.
//
//     make_animal_spawns [assets folder]
// Writes templates/Bots/AnimalSpawns.json in the assets folder; the same seed
// always gives the same points.
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavWorld.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"
#include "services/ObjectNames.h"
#include "world/IslandTerrain.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr unsigned kSeed = 1616;
constexpr int kLandPoints = 400;  // more than the spacing lets in: the ground is filled
constexpr int kWaterPoints = 12;
constexpr float kLandSpacing = 60.0f;
constexpr float kWaterSpacing = 70.0f;
constexpr float kFishDepth = 2.0f;  // below the surface
// A point makes animals with the player farther than the spawn rule's 70 m; an
// animal farther than 120 m from the player goes at once.
constexpr float kAppearFrom = 70.0f;
constexpr float kAppearTo = 120.0f;

// Measures on the ground plane only, so two points one above the other count as close. An empty
// list accepts any point.
bool FarFromAll(const std::vector<glm::vec3>& points, const glm::vec3& p, float spacing) {
    for (const glm::vec3& q : points) {
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) < spacing) return false;
    }
    return true;
}

nlohmann::json Point(const std::string& name, const glm::vec3& p) {
    // Rounds to hundredths in double, so 12.3456 is written as 12.35 and not with the long tail a
    // float leaves.
    auto r = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    return {{"name", name}, {"position", {r(p.x), r(p.y), r(p.z)}}, {"components", {{{"class", "SpawnAnimalBot"}}}}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: make_animal_spawns [assets folder]\n");
        return 2;
    }
    if (argc == 2) engine::Resources::SetRoot(argv[1]);
    engine::Engine engine;
    try {
        engine::LoadLayerNames(records::layers::kNamesFile);
        engine.LoadSceneNow("game");
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    auto* island = engine.FindFirst<world::IslandTerrain>();
    auto* surface = engine.FindFirst<engine::NavMeshSurface>();
    if (island == nullptr || surface == nullptr || surface->World() == nullptr || surface->World()->Mesh() == nullptr) {
        std::fprintf(stderr, "The game scene has no island with a navigation mesh\n");
        return 1;
    }
    const engine::NavMeshData& mesh = *surface->World()->Mesh();
    const float sea = island->waterLevel;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> across(20.0f, 980.0f);
    std::vector<glm::vec3> land, water;
    for (int tries = 0; tries < 200000 && (static_cast<int>(land.size()) < kLandPoints ||
                                           static_cast<int>(water.size()) < kWaterPoints); ++tries) {
        glm::vec3 p(across(random), 0.0f, across(random));
        if (!island->Contains(p)) continue;
        p.y = island->GroundHeight(p);
        if (p.y > sea + 1.5f) {
            glm::vec3 onMesh;
            if (static_cast<int>(land.size()) >= kLandPoints || !FarFromAll(land, p, kLandSpacing)) continue;
            if (mesh.NearestPolygon(p, 1.0f, engine::AllNavAreas, &onMesh) == 0) continue;
            land.push_back(onMesh + glm::vec3(0.0f, 0.5f, 0.0f));
        } else if (p.y < sea - kFishDepth - 2.0f) {
            // Off the shore: the sea floor close by lies well under the fish.
            if (static_cast<int>(water.size()) >= kWaterPoints || !FarFromAll(water, p, kWaterSpacing)) continue;
            bool nearShore = false;
            for (float a = 0.0f; a < 6.283f && !nearShore; a += 0.785f) {
                const glm::vec3 q = p + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * 60.0f;
                nearShore = island->Contains(q) && island->GroundHeight(q) > sea;
            }
            if (!nearShore) continue;
            water.push_back(glm::vec3(p.x, sea - kFishDepth, p.z));
        }
    }
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < land.size(); ++i) children.push_back(Point("LandSpawn" + std::to_string(i + 1), land[i]));
    for (size_t i = 0; i < water.size(); ++i) children.push_back(Point("SeaSpawn" + std::to_string(i + 1), water[i]));
    const nlohmann::json out = {{"name", "AnimalSpawns"},
                                {"components", {{{"class", "AnimalDevShortcut"}}}},
                                {"children", children}};
    const std::string path = engine::Resources::FullPath("templates/Bots/AnimalSpawns.json");
    std::ofstream(path) << out.dump(1) << "\n";
    std::printf("Wrote %zu land and %zu water spawn points to %s\n", land.size(), water.size(), path.c_str());
    // What the player meets at the start: the points at the distance where animals appear there.
    if (const engine::SceneObject* player = engine.Find(services::names::kPlayerBody)) {
        const glm::vec3 start = player->GetTransform().Position();
        int near = 0;
        for (const glm::vec3& p : land) {
            const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z));
            near += d > kAppearFrom && d < kAppearTo;
        }
        std::printf("%d land points lie %.0f to %.0f m from the start\n", near, kAppearFrom, kAppearTo);
    }
    return 0;
}
