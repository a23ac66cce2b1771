// The game scene at night: the moon lights the island from above, the camp's
// fire has a light, and the crate's flashlight, taken in hand, shines a spot
// along the view that goes out when something else is taken in hand.
#include "core/ItemActions.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderList.h"
#include "inventory_ui/LootItem.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"
#include "world/DayNightSurvival.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<engine::Light*> LightsOf(engine::LightType type) {
    std::vector<engine::Light*> found;
    for (engine::Light* l : engine::RenderList<engine::Light>::All()) {
        if (l->type == type && l->intensity > 0.0f) found.push_back(l);
    }
    return found;
}

TEST(NightLights, TheMoonTheCampFireAndTheFlashlightInHandLightTheNight) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Engine engine;
    engine.SetBuildList({"menu", "game", "gameReloadScene"});
    engine.LoadSceneNow("game");
    testing_support::RunFrames(engine, 5);

    // Midnight: the scene's one directional light comes down from the moon.
    auto* night = services::Get<world::DayNightSurvival>();
    ASSERT_NE(night, nullptr);
    night->SetAngle(180.0f);
    testing_support::RunFrames(engine, 1);  // the sky hands the light over after the clock has moved
    ASSERT_EQ(LightsOf(engine::LightType::Directional).size(), 1u);
    const engine::Light* moon = LightsOf(engine::LightType::Directional).front();
    EXPECT_EQ(moon->GetSceneObject().name, "Moon");
    EXPECT_GT(moon->intensity, 0.1f);
    EXPECT_LT(moon->Direction().y, -0.5f) << "shining down";

    // The camp's fire place lights its ring.
    const glm::vec3 fire = engine.Find("FirePlace")->GetTransform().Position();
    const auto points = LightsOf(engine::LightType::Point);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](engine::Light* l) {
        return glm::distance(l->GetTransform().Position(), fire) < 1.5f && l->range >= 5.0f;
    }));

    // The camp's crate holds the flashlight; from the backpack it goes into the hand.
    const auto* crate = engine.Find("CampCrate")->GetComponent<inventory_ui::LootItem>();
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(std::any_of(crate->WhatToLoot().begin(), crate->WhatToLoot().end(),
                            [](const auto& e) { return e.type == records::ItemType::Flashlight && e.count > 0; }));
    EXPECT_TRUE(LightsOf(engine::LightType::Spot).empty()) << "nothing shines with the fists in hand";
    records::Inventory::PlayerInventory()->AddItem(records::ItemType::Flashlight, 1);
    auto* actions = services::Get<core::ItemActions>();
    ASSERT_NE(actions, nullptr);
    actions->Use(records::ItemType::Flashlight);
    testing_support::RunFrames(engine, 30);
    const auto spots = LightsOf(engine::LightType::Spot);
    ASSERT_EQ(spots.size(), 1u);
    const engine::Transform& view = engine::Camera::Main()->GetTransform();
    EXPECT_LT(glm::distance(spots[0]->GetTransform().Position(), view.Position()), 1.0f) << "held by the player";
    EXPECT_GT(glm::dot(spots[0]->Direction(), view.Forward()), 0.9f) << "shining where the player looks";
    EXPECT_GE(spots[0]->range, 15.0f);

    actions->Equip(records::ItemType::Fists);
    testing_support::RunFrames(engine, 2);
    EXPECT_TRUE(LightsOf(engine::LightType::Spot).empty()) << "put away, it goes out";
    actions->Equip(records::ItemType::Flashlight);
    testing_support::RunFrames(engine, 2);
    EXPECT_EQ(LightsOf(engine::LightType::Spot).size(), 1u) << "and comes back with it";
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
