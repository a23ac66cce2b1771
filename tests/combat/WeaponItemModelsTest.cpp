// Each weapon kind of the game scene's catalogue, as it lies on the ground: its item
// template's "model" draws a mesh made by tools/models that loads, takes its colours
// from the mesh (a white material), stays in a phone's triangle budget and rests on
// the ground at a real-world size.
#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace {

nlohmann::json CatalogueWeapons() {
    const auto scene = engine::Resources::LoadJson("scenes/game.json");
    if (!scene) return nullptr;
    for (const auto& o : (*scene)["objects"]) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("class", "") == "ItemsSetup") return c["weapons"];
        }
    }
    return nullptr;
}

}  // namespace

TEST(WeaponItemModelsTest, EveryWeaponKindLiesOnTheGroundAsAColouredLowPolyMesh) {
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    const nlohmann::json weapons = CatalogueWeapons();
    ASSERT_TRUE(weapons.is_array());
    int modelled = 0;
    for (const auto& w : weapons) {
        if (!w["template"].is_string()) continue;  // the fists lie nowhere
        const std::string kind = w["type"];
        SCOPED_TRACE(kind);
        const auto item = engine::Resources::LoadJson(w["template"].get<std::string>() + ".json");
        ASSERT_TRUE(item);
        const auto children = item->value("children", nlohmann::json::array());
        const auto model = std::find_if(children.begin(), children.end(),
                                        [](const nlohmann::json& c) { return c.value("name", "") == "model"; });
        ASSERT_NE(model, children.end());
        const nlohmann::json& renderer = (*model)["components"][0];
        EXPECT_EQ(renderer.value("mesh", ""), "meshes/items/" + kind + ".json");
        EXPECT_EQ(renderer["material"]["_Color"], nlohmann::json::array({1, 1, 1, 1}));

        const engine::MeshPtr mesh = engine::MeshLibrary::Get(renderer.value("mesh", ""));
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size());
        EXPECT_LT(mesh->indices.size() / 3, 300u);
        const auto bounds = mesh->GetBounds();
        EXPECT_NEAR(bounds.min.y, 0.0f, 1e-3f) << "the pivot is where it rests";
        const glm::vec3 size = bounds.max - bounds.min;
        const float longest = std::max({size.x, size.y, size.z});
        EXPECT_GT(longest, 0.1f);
        EXPECT_LT(longest, 2.0f);
        ++modelled;
    }
    EXPECT_GT(modelled, 0) << "the catalogue names weapons with item templates";
}
