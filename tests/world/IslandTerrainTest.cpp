// The island as the game scene authors it: built from the "Island" object of
// scenes/game.json over the shipped terrain, its baked navigation mesh and the tree
// templates, so a change to any of them that breaks the island shows here.
#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/SdlFrontEnd.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"
#include "services/ObjectNames.h"
#include "support/TestComponents.h"
#include "world/IslandGrass.h"
#include "world/IslandTerrain.h"
#include "world/IslandTrees.h"
#include "world/TreeController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Checks the island's ground, borders, navigation mesh, trees and grass against one another, often
// by asking two sources for one fact, such as a physics ray and the height data. Objects are
// looked up by name in the scene's JSON, and the fixture builds the island and the road from them
// into a live engine, without a player object, whose position alone is read. Each test then casts
// rays, queries the mesh, calls Refresh by hand or runs frames. A name that is not found gives a
// null json, which leaves the fixture's pointers null, so the tests assert what they need before
// they use it.
nlohmann::json GameObject(const std::string& name) {
    const auto scene = engine::Resources::LoadJson("scenes/game.json");
    if (!scene) return nullptr;
    for (const auto& o : (*scene)["objects"]) {
        if (o.value("name", "") == name) return o;
    }
    return nullptr;
}

// Builds a new engine and island for each test, so a test may fell trees or destroy the island
// without touching the next one. `terrain` and `data` point into objects the engine owns and are
// valid only while that island lives.
class GameIsland : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, so a failed step shows only as a null `terrain`
    // or `data`. No frame runs here: a test that needs one runs it itself.
    GameIsland() {
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        const nlohmann::json island = GameObject("Island");
        if (island.is_null()) return;
        // The road is baked into the island's navigation mesh with it.
        nlohmann::json objects = {island};
        // The road is optional: without it the island is built alone, and the tests that ask for
        // the road area are the ones to fail.
        if (const nlohmann::json road = GameObject("Road"); !road.is_null()) objects.push_back(road);
        engine::BuiltObjects built = engine::SceneFile::BuildFromJson({{"objects", objects}}, "scenes/game.json");
        // The roots are plain pointers into `built.all`. They stay valid when the loop below moves
        // the ownership to the engine, and all objects are handed over before the first goes live.
        const std::vector<engine::SceneObject*> roots = built.roots;
        for (auto& o : built.all) engine.Adopt(std::move(o));
        engine.MakeLive(roots, engine.CreateScene("island"));
        terrain = engine.FindFirst<world::IslandTerrain>();
        if (terrain != nullptr) data = terrain->Data();
        // Without a frame to do it, the colliders must be brought to their transforms here, or the
        // first rays of a test could miss them.
        engine::Physics::SyncTransforms();
        // A missing player gives a null json, for which `contains` is false, so `start` then stays
        // at the origin.
        const nlohmann::json player = GameObject(std::string(services::names::kPlayerBody));
        if (player.contains("position")) start = glm::vec3(player["position"][0], player["position"][1], player["position"][2]);
    }

    float Ground(float x, float z) const { return data->SampleHeight({x, 0.0f, z}); }
    // The terrain's height where a ray straight down from high above hits the ground layer.
    bool GroundHit(float x, float z, engine::RaycastHit& hit) const {
        // The ray runs from 500 down to -500. The mask leaves only the terrain's layer, so neither
        // the water nor anything else above the ground can stop it first.
        return engine::Physics::Raycast({x, 500.0f, z}, {0, -1, 0}, hit, 1000.0f, engine::MaskOf(records::layers::Terrain));
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    world::IslandTerrain* terrain = nullptr;
    const engine::TerrainData* data = nullptr;
    glm::vec3 start{0.0f};  // the player's, as the scene places it
};

TEST_F(GameIsland, CollidesWhereTheTerrainSaysWithTheSeaAboveTheSeaFloorAndThePlayerOnLand) {
    ASSERT_NE(data, nullptr);
    // On the meadow where the player starts, on a hillside, on the shore.
    const glm::vec2 land[] = {{start.x, start.z}, {500, 500}, {110, 500}};
    // These are map points: the vector's y holds the world's z.
    for (const glm::vec2& p : land) {
        engine::RaycastHit hit;
        ASSERT_TRUE(GroundHit(p.x, p.y, hit)) << p.x << ", " << p.y;
        EXPECT_EQ(hit.sceneObject->name, "Island");
        EXPECT_NEAR(hit.point.y, Ground(p.x, p.y), 0.1f) << p.x << ", " << p.y;
        EXPECT_GT(hit.point.y, terrain->waterLevel) << p.x << ", " << p.y;
    }
    // Out at sea the ground stays under the water.
    for (const glm::vec2& p : {glm::vec2(30, 30), glm::vec2(980, 500)}) {
        engine::RaycastHit hit;
        // No hit at all is accepted too, so the test does not demand ground out at sea, only that
        // any ground there lies more than 2 below the water.
        if (GroundHit(p.x, p.y, hit)) {
            EXPECT_LT(hit.point.y, terrain->waterLevel - 2.0f) << p.x << ", " << p.y;
        }
    }
    // The water surface lies at the sea level, across the island and beyond it.
    const engine::SceneObject* water = engine.Find("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_FLOAT_EQ(water->GetTransform().Position().y, terrain->waterLevel);
    EXPECT_EQ(water->layer, records::layers::Water);
    const engine::Bounds& sea = water->GetComponent<engine::MeshRenderer>()->GetMesh()->GetBounds();
    EXPECT_GT(sea.max.x - sea.min.x, data->size.x + 1000.0f);

    // The player starts just above dry ground, clear of the trees.
    EXPECT_GT(Ground(start.x, start.z), terrain->waterLevel + 1.0f);
    // The start is the player's own position, not the feet: over ground at 13 it must lie between
    // 13.5 and 14.5.
    EXPECT_GT(start.y - Ground(start.x, start.z), 0.5f);
    EXPECT_LT(start.y - Ground(start.x, start.z), 1.5f);
    EXPECT_LT(data->SampleSteepness(start), 15.0f);
    for (const engine::TreeInstance& t : data->TreeInstances()) {
        const glm::vec3 p = data->TreeWorldPosition(t);
        // ASSERT rather than EXPECT, so the loop ends at the first tree too near instead of
        // reporting each one. The distance is measured on the map, whatever the heights.
        ASSERT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z)), 3.0f) << "a tree at the start";
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameIsland, WallsOnTheTerrainBordersKeepWalkersFromFallingOffTheWorld) {
    ASSERT_NE(data, nullptr);
    // The terrain's origin is its corner, so the centre lies half a size along x and z from it.
    const glm::vec3 centre = data->origin + glm::vec3(data->size.x * 0.5f, 0.0f, data->size.z * 0.5f);
    const glm::vec3 ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& way : ways) {
        // From just above the sea floor, out toward the edge: a wall stands before the end of the ground.
        const glm::vec3 from = centre + glm::vec3(0.0f, 20.0f, 0.0f);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(from, way, hit, 2000.0f, engine::MaskFromNames({"Default"})));
        EXPECT_EQ(hit.sceneObject->name, "WorldEdge");
        // Each way has a single component of 1 or -1, so the dot product picks out the distance
        // along x or z, and abs drops the sign. On a side of 1000 the wall must stand between 490
        // and 500 from the centre.
        const float reach = std::abs(glm::dot(hit.point - centre, way));
        EXPECT_LT(reach, std::abs(glm::dot(data->size, way)) * 0.5f);
        EXPECT_GT(reach, std::abs(glm::dot(data->size, way)) * 0.5f - 10.0f);
    }
}

TEST_F(GameIsland, AgentsFindTheBakedMeshOnLandButNotInTheDeepSea) {
    ASSERT_NE(data, nullptr);
    // A bake that no longer matches the island would be rebuilt with a warning.
    EXPECT_EQ(log.Warnings(), 0);
    const engine::NavAreaMask walkable = engine::NavAreaBit(engine::nav_area::Walkable);
    engine::NavHit hit;
    const glm::vec3 feet(start.x, Ground(start.x, start.z), start.z);
    ASSERT_TRUE(engine::NavMesh::SamplePosition(feet, 2.0f, hit, walkable));
    EXPECT_LT(glm::distance(hit.position, feet), 1.0f);
    // Looked for both at the sea floor and at the water's surface, so that neither a mesh baked on
    // the bottom nor one laid on the water goes unnoticed.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({30, Ground(30, 30), 30}, 10.0f, hit, walkable));
    EXPECT_FALSE(engine::NavMesh::SamplePosition({30, terrain->waterLevel, 30}, 10.0f, hit, walkable));
}

TEST_F(GameIsland, EveryLegOfTheTrafficsWaypointGraphRunsOnTheRoadAreaOfTheBakedMesh) {
    ASSERT_NE(data, nullptr);
    const auto traffic = engine::Resources::LoadJson("templates/world/Traffic.json");
    ASSERT_TRUE(traffic.has_value());
    // All positions are gathered first, because a waypoint may lead to one that comes later in the
    // template.
    std::map<std::string, glm::vec3> where;
    for (const auto& w : (*traffic)["children"]) {
        if (w.value("tag", "") == "WP") where[w["name"]] = glm::vec3(w["position"][0], w["position"][1], w["position"][2]);
    }
    ASSERT_GE(where.size(), 5u);
    const engine::NavAreaMask road = engine::NavAreaBit(engine::nav_area::Road);
    int legs = 0;
    for (const auto& w : (*traffic)["children"]) {
        if (w.value("tag", "") != "WP") continue;
        const glm::vec3 from = where.at(w["name"]);
        engine::NavHit on;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(from, 1.5f, on, road)) << w["name"] << " lies on the road";
        // The links are read from the first component, so the one holding `next_wps` must stay
        // first in each waypoint of the template.
        const auto& next = w["components"][0]["next_wps"];
        EXPECT_FALSE(next.empty()) << w["name"] << ": no dead ends";
        for (const auto& ref : next) {
            // A reference is the name behind a one-character mark, which `substr` cuts off. A name
            // that no waypoint has makes `at` throw, which fails the test.
            const glm::vec3 to = where.at(ref.get<std::string>().substr(1));
            engine::NavPath path;
            // Only the road's area is allowed, so a gap in the road gives an incomplete path
            // rather than a short cut over the land.
            ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, road, path));
            EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << w["name"] << " to " << ref;
            // Along the road, not round by some other way: a little longer than the straight line at most.
            EXPECT_LT(path.Length(), glm::distance(from, to) * 1.2f + 5.0f) << w["name"] << " to " << ref;
            ++legs;
        }
    }
    // Follows from each waypoint having at least one way on; it also catches a loop that checked
    // nothing.
    EXPECT_GE(legs, static_cast<int>(where.size()));
}

TEST_F(GameIsland, TreesShowFullModelsAndTrunkCollidersOnlyNearThePlayer) {
    auto* trees = engine.FindFirst<world::IslandTrees>();
    ASSERT_NE(trees, nullptr);
    ASSERT_NE(data, nullptr);
    // Every tree but those of the clearings (the road's).
    const auto cleared = std::count_if(data->TreeInstances().begin(), data->TreeInstances().end(), [&](const engine::TreeInstance& t) {
        // Tree positions are fractions of the terrain's size: 0.5 on a side of 1000 is 500. The
        // clearings are compared in the same measure, counted from the terrain's corner and not
        // from the world's origin.
        const glm::vec2 foot(t.position.x * data->size.x, t.position.z * data->size.z);
        return std::any_of(trees->clearings.begin(), trees->clearings.end(), [&](const world::TreeClearing& c) { return c.Covers(foot); });
    });
    EXPECT_GT(cleared, 0);
    EXPECT_LT(cleared, 1000);
    EXPECT_EQ(trees->TreeCount(), static_cast<int>(data->TreeInstances().size() - cleared));
    // Nothing is near yet, because neither a frame nor Refresh has run.
    EXPECT_EQ(trees->NearChunkCount(), 0);

    // The tree nearest the player's start.
    glm::vec3 nearest(1e9f);
    for (const engine::TreeInstance& t : data->TreeInstances()) {
        const glm::vec3 p = data->TreeWorldPosition(t);
        if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.x, start.z)) <
            glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(start.x, start.z))) {
            nearest = p;
        }
    }
    ASSERT_LT(glm::distance(nearest, start), 60.0f);
    // The second point stands 3 beside the tree's foot, close enough for that tree to be given a
    // trunk collider.
    trees->Refresh(start, nearest + glm::vec3(3, 0, 0));
    EXPECT_GT(trees->NearChunkCount(), 0);
    EXPECT_LT(trees->NearChunkCount(), trees->ChunkCount() / 10);
    EXPECT_GT(trees->ActiveColliders(), 0);
    EXPECT_LE(trees->ActiveColliders(), trees->maxColliders);
    // Refresh has just placed the trunks, and the overlap query below sees them there only after
    // this.
    engine::Physics::SyncTransforms();
    // Its trunk is in the way at knee height.
    const glm::vec3 knee(nearest.x, Ground(nearest.x, nearest.z) + 0.8f, nearest.z);
    // The sphere reaches down to the ground, so other colliders may be in the list; one tagged as
    // a tree is enough.
    const std::vector<engine::Collider*> touching = engine::Physics::OverlapSphere(knee, 0.8f);
    EXPECT_TRUE(std::any_of(touching.begin(), touching.end(),
                            [](const engine::Collider* c) { return c->GetSceneObject().CompareTag("Tree"); }));

    // Out at sea, far from every tree, nothing collides and only blobs are drawn.
    trees->Refresh({-200, 10, -200}, {-200, 8, -200});
    EXPECT_EQ(trees->ActiveColliders(), 0);
    EXPECT_EQ(trees->NearChunkCount(), 0);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameIsland, AFelledTreeLeavesItsChunkAndStaysGoneOnTheNextIslandOfTheSameSave) {
    // A store in memory keeps the test off the disk and outlives the first island, so the second
    // can read what was saved.
    engine::Prefs::OpenInMemory();
    auto* trees = engine.FindFirst<world::IslandTrees>();
    ASSERT_NE(trees, nullptr);
    ASSERT_FALSE(trees->loots.empty()) << "the scene gives the island's trees their loot";
    trees->Refresh(start, start);
    engine.Frame(1.0 / 60.0);
    world::TreeController* tree = trees->StrikableNear(start, trees->colliderRadius);
    ASSERT_NE(tree, nullptr);
    const glm::vec3 foot = tree->GetTransform().Position();
    EXPECT_EQ(tree->GetSceneObject().tag, "Tree");
    EXPECT_FALSE(tree->loot.ingredients.empty());
    const int colliders = trees->ActiveColliders();
    // Each blow takes one health, so with a maximum of 5 the fifth brings the tree to zero.
    for (int i = 0; i < trees->treeHealthMax; ++i) tree->ChangeHealth(-1);
    engine.Frame(1.0 / 60.0);
    engine.Frame(1.0 / 60.0);
    ASSERT_EQ(trees->Felled().size(), 1u);
    // A felled tree is known by its number, which is also the saved text: tree 42 alone is written
    // as "42".
    const int felled = *trees->Felled().begin();
    EXPECT_EQ(trees->ActiveColliders(), colliders - 1) << "its trunk went back to the pool";
    // The controller belongs to a pool and may serve another tree later, so the check is that it
    // is not found at the old foot, not that it is gone.
    EXPECT_NE(trees->StrikableNear(foot, 0.3f), tree) << "nothing stands there now";
    trees->SaveWorld();
    EXPECT_EQ(engine::Prefs::GetString(core::save_keys::kFelledTrees), std::to_string(felled));

    // The island made again over the same store, as after a restart.
    engine.DestroyImmediate(&trees->GetSceneObject());
    engine::BuiltObjects built = engine::SceneFile::BuildFromJson({{"objects", {GameObject("Island")}}}, "scenes/game.json");
    const std::vector<engine::SceneObject*> roots = built.roots;
    for (auto& o : built.all) engine.Adopt(std::move(o));
    engine.MakeLive(roots, engine.CreateScene("island again"));
    // With the first island destroyed, this can only find the new one. The fixture's `terrain`
    // came from the old island and must not be used from here on.
    auto* again = engine.FindFirst<world::IslandTrees>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Felled(), std::set<int>{felled});
    again->Refresh(start, start);
    engine.Frame(1.0 / 60.0);
    world::TreeController* there = again->StrikableNear(foot, 0.3f);
    EXPECT_EQ(there, nullptr) << "the felled tree stays gone";
    // The same points are refreshed as before, so the same trunks come back less one. This holds
    // while fewer than `maxColliders` are in use; at that limit another tree could take the free
    // place.
    EXPECT_EQ(again->ActiveColliders(), colliders - 1);
    engine::Prefs::Close();
}

TEST_F(GameIsland, GrassGrowsAroundTheCameraOnLandAndGoesWhenItLeaves) {
    auto* grass = engine.FindFirst<world::IslandGrass>();
    ASSERT_NE(grass, nullptr);
    ASSERT_NE(data, nullptr);
    const glm::vec3 eye = start + glm::vec3(0, 0.8f, 0);
    grass->Refresh(eye);
    const int tufts = grass->TuftCount();
    EXPECT_GT(tufts, 500);
    grass->Refresh(eye);
    EXPECT_EQ(grass->TuftCount(), tufts);  // the same cells, not built again
    grass->Refresh({30, 10, 30});           // at sea
    EXPECT_EQ(grass->TuftCount(), 0);
    // The count drops at once, but the cells' objects are looked for only after a frame, which
    // gives their removal time to take effect.
    engine.Frame(1.0 / 60.0);
    for (const engine::MeshRenderer* r : engine.FindAll<engine::MeshRenderer>()) {
        EXPECT_NE(r->GetSceneObject().name, "GrassCell") << "a cell left behind is still drawn";
    }
}

TEST_F(GameIsland, ThePlantsAreMadeOnlyOnceSomethingDraws) {
    ASSERT_NE(data, nullptr);
    // The fixture builds no camera, so the test brings its own and sets it at the start, where
    // trees and grass are near.
    auto* camera = engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition(start + glm::vec3(0, 0.8f, 0));
    auto* grass = engine.FindFirst<world::IslandGrass>();
    auto* trees = engine.FindFirst<world::IslandTrees>();
    ASSERT_NE(grass, nullptr);
    ASSERT_NE(trees, nullptr);
    // Searches again on each call, since the renderers counted at the end do not exist at the
    // first call.
    auto drawnTreeGroups = [&] {
        const auto all = engine.FindAll<engine::MeshRenderer>();
        return std::count_if(all.begin(), all.end(), [](const engine::MeshRenderer* r) {
            return r->Enabled() && r->GetSceneObject().name == "TreeGroup";
        });
    };
    // Headless: the trunks stand (the player collides with them), nothing is made for the picture.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_EQ(grass->CellCount(), 0);
    EXPECT_EQ(trees->NearChunkCount(), 0);
    EXPECT_EQ(drawnTreeGroups(), 0);
    EXPECT_GT(trees->ActiveColliders(), 0);

    engine::SurfaceOptions o;
    o.width = 64;
    o.height = 48;
    o.offscreen = true;
    auto front = engine::SdlFrontEnd::Create(o);
    ASSERT_NE(front, nullptr) << "no offscreen GL surface";
    // As many frames as in the headless part, with the camera unmoved: the front end is the only
    // difference. It is held in `front` so that it lives through these frames.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_GT(grass->CellCount(), 0);
    EXPECT_GT(trees->NearChunkCount(), 0);
    EXPECT_GT(drawnTreeGroups(), 0);
}

// Stands outside the fixture, which would build the real island. The trees and the grass are added
// as well, to see that they bear an island without data.
TEST(IslandTerrain, WithoutItsTerrainTheIslandLogsOnceAndStaysEmpty) {
    testing_support::QuietLog log;
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine engine;
    engine::SceneObject* o = engine.CreateObject("Island");
    o->SetActive(false);  // set up before it is created
    auto* island = o->AddComponent<world::IslandTerrain>();
    island->terrainData = "terrain/missing.json";
    o->AddComponent<world::IslandTrees>();
    o->AddComponent<world::IslandGrass>();
    o->SetActive(true);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(island->Data(), nullptr);
    // With no terrain the sea level stands in for the ground, whatever height is passed in.
    EXPECT_FLOAT_EQ(island->GroundHeight({1, 2, 3}), island->waterLevel);
    EXPECT_EQ(engine.Find("Water"), nullptr);
    EXPECT_GE(log.Errors(), 1);
    EXPECT_LE(log.Errors(), 2);  // the resource, then the island once
}

}  // namespace
