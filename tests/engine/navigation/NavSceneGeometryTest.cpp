// Building a scene's navigation mesh from its colliders and terrain.
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavSceneGeometry.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace nav_area = engine::nav_area;

namespace {

// A 40 m terrain that rises from 0 m (x below 4) to 1 m (x above 12), a wall
// across it, and colliders a navigation mesh must not take: a body that moves,
// a trigger, one on a layer left out, one switched off.
std::string WalledTerrainScene() {
    // The 41 by 41 samples span 40 m, so they lie 1 m apart and a column number is also an x in
    // metres. Values are fractions of the collider's height of 10 m: column 8 gives 0.5 * 0.1 * 10
    // = 0.5 m, just the water level, and columns from 12 on give 1 m.
    nlohmann::json heights = nlohmann::json::array();
    for (int row = 0; row < 41; ++row) {
        for (int column = 0; column < 41; ++column) heights.push_back(std::clamp((column - 4) / 8.0, 0.0, 1.0) * 0.1);
    }
    // The collider is the first component, and the edits here and in the tests below rely on
    // finding it at index 0.
    auto box = [](const char* name, glm::vec3 at, glm::vec3 size) {
        return nlohmann::json{{"name", name},
                              {"position", {at.x, at.y, at.z}},
                              {"components", {{{"class", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}};
    };
    nlohmann::json crate = box("Crate", {30, 2, 30}, {2, 2, 2});
    crate["components"].push_back({{"class", "Rigidbody"}});
    nlohmann::json trigger = box("Trigger", {30, 2, 10}, {2, 2, 2});
    trigger["components"][0]["isTrigger"] = true;
    nlohmann::json hidden = box("Hidden", {10, 2, 30}, {2, 2, 2});
    hidden["layer"] = 2;
    nlohmann::json off = box("Off", {10, 2, 10}, {2, 2, 2});
    off["components"][0]["enabled"] = false;
    // The nesting of braces matters: the JSON library reads a list as an object when each of its
    // elements is a pair that starts with a string, and as an array otherwise.
    const nlohmann::json scene = {
        {"objects",
         {// The surface comes first: it still sees what follows it.
          {{"name", "Navigation"},
           {"components",
            {{{"class", "NavMeshSurface"}, {"waterLevel", 0.5}, {"layerMask", ~engine::MaskOf(2)}}}}},
          {{"name", "Ground"},
           {"components",
            {{{"class", "TerrainCollider"}, {"size", {40, 10, 40}}, {"columns", 41}, {"rows", 41}, {"heights", heights}}}}},
          box("Wall", {20, 3, 20}, {1, 4, 16}), crate, trigger, hidden, off}}};
    return scene.dump();
}

TEST(NavSceneGeometry, TheSceneMeshComesFromStaticCollidersOnly) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    assets.Write("scenes/walledTerrain.json", WalledTerrainScene());
    engine::Engine e;
    e.LoadSceneNow("walledTerrain");

    const engine::NavGeometry g = engine::FromScene(~engine::MaskOf(2));
    // 41 samples a side make 40 cells a side with two triangles each, and a box has 12, so the
    // total is 3212. One more collider let in would change it.
    EXPECT_EQ(g.TriangleCount(), 2 * 40 * 40 + 12);  // the terrain and the wall
    ASSERT_NE(engine::NavMesh::Active(), nullptr);
    EXPECT_EQ(quiet.Warnings(), 0);

    // The four boxes to be ignored are 2 m high with their centre at y = 2, so they rest on the
    // ground at 1 m. Had one been taken, the point beneath it would be inside a solid.
    const struct {
        const char* what;
        glm::vec3 point;
        bool found;
        int area;
    } samples[] = {
        {"the low shore is under water", {2, 0, 20}, true, nav_area::Water},
        {"the high ground is walkable", {32, 1, 20}, true, nav_area::Walkable},
        {"under the moving crate", {30, 1, 30}, true, nav_area::Walkable},
        {"inside the trigger", {30, 1, 10}, true, nav_area::Walkable},
        {"under the box on the left-out layer", {10, 1, 30}, true, nav_area::Walkable},
        {"under the switched-off box", {10, 1, 10}, true, nav_area::Walkable},
        {"inside the wall", {20, 1, 20}, false, -1},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.what);
        engine::NavHit hit;
        // The reach of 0.4 m is less than the 0.5 m from the middle of the wall to its faces, so a
        // point in there cannot find the ground beside it.
        EXPECT_EQ(engine::NavMesh::SamplePosition(s.point, 0.4f, hit, engine::NavMesh::AllAreas), s.found);
        EXPECT_EQ(hit.area, s.area);
    }
    engine::NavPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({14, 1, 20}, {26, 1, 20}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    // The wall ends 8 m from the line of travel and 6 m from either end of the trip, so going
    // round takes at least 10 m twice, while straight through would be 12 m.
    EXPECT_GT(path.Length(), 20.0f);  // round an end of the wall, not through it
}

TEST(NavSceneGeometry, ABakeServesUntilWhatItWasMadeFromChanges) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    const nlohmann::json scene = nlohmann::json::parse(WalledTerrainScene());
    assets.Write("scenes/walledTerrain.json", scene.dump());
    {
        engine::Engine e;
        e.LoadSceneNow("walledTerrain");
        // The scene names no baked file, yet the loads below are expected to meet this bake, so
        // they have to keep the same scene name.
        ASSERT_TRUE(e.FindFirst<engine::NavMeshSurface>()->Bake());
    }
    // Returns a reference into the document, so that an edit changes it in place. An unknown name
    // throws, as there would be nothing to refer to, and the test then fails.
    auto objectNamed = [](nlohmann::json& s, const char* name) -> nlohmann::json& {
        for (nlohmann::json& o : s["objects"]) {
            if (o["name"] == name) return o;
        }
        throw std::runtime_error(name);
    };
    // The crate has a Rigidbody and is not part of the mesh, so moving it leaves the bake good.
    // Sample 850 is 20 * 41 + 30, row 20 and column 30, and goes from 1 m to 5 m. A higher sea
    // changes no triangle but moves the shore from x = 8 to x = 9.6, so the water level has to
    // count too.
    const struct {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        bool stale;
    } cases[] = {
        {"nothing changed", [](nlohmann::json&) {}, false},
        {"the moving crate moved", [&](nlohmann::json& s) { objectNamed(s, "Crate")["position"] = {25, 2, 25}; }, false},
        {"one terrain height changed", [&](nlohmann::json& s) { objectNamed(s, "Ground")["components"][0]["heights"][850] = 0.5; }, true},
        {"the terrain moved", [&](nlohmann::json& s) { objectNamed(s, "Ground")["position"] = {0, 0.5, 0}; }, true},
        {"the wall moved", [&](nlohmann::json& s) { objectNamed(s, "Wall")["position"] = {20, 3, 22}; }, true},
        {"the sea rose", [&](nlohmann::json& s) { objectNamed(s, "Navigation")["components"][0]["waterLevel"] = 0.7; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits a fresh copy, so that it differs from the baked scene by its own change
        // alone.
        nlohmann::json edited = scene;
        c.edit(edited);
        assets.Write("scenes/walledTerrain.json", edited.dump());
        const int warnings = quiet.Warnings();
        engine::Engine e;
        e.LoadSceneNow("walledTerrain");
        EXPECT_EQ(quiet.Warnings() - warnings, c.stale ? 1 : 0);  // the stale bake is named, then rebuilt
        ASSERT_NE(engine::NavMesh::Active(), nullptr);
        // Starts as true, so the check below passes only if the call has set it to false.
        bool empty = true;
        EXPECT_EQ(engine::NavMesh::Active()->Fingerprint(), e.FindFirst<engine::NavMeshSurface>()->Fingerprint(empty));
        EXPECT_FALSE(empty);
    }
    // A stale bake is an ordinary event that earns a warning; none of these loads may log an
    // error.
    EXPECT_EQ(quiet.Errors(), 0);
}

}  // namespace
