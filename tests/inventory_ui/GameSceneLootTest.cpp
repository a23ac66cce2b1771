// The authored game scene: pickups lie a few steps ahead of the player's start,
// and walking up to one offers the loot button that takes it; the prompt by the
// button names the camp's crate and spring, and at the spring the button draws water.
#include "inventory_ui/LootJournal.h"
#include "inventory_ui/LootInReach.h"
#include "inventory_ui/LootItem.h"
#include "engine/render/MeshRenderer.h"
#include "core/GameController.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>

namespace {

// The player is moved by setting its position: up to the wood, back to the start, then up to it
// again to take it. The round trip shows that the glow comes and goes before the pickup
// disappears.
TEST(GameSceneLoot, APickupNearTheStartCanBeTaken) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();  // not a first game: straight into play
    engine::Engine engine;
    engine.SetBuildList({"menu", "game", "gameReloadScene"});
    engine.LoadSceneNow("game");
    testing_support::RunFrames(engine, 120);  // the pickups settle on the ground

    engine::SceneObject* player = engine.Find("FPSController");
    ASSERT_NE(player, nullptr);
    // Kept for the whole test: the distances are measured from it, its height is used for each
    // approach, and the player returns to it.
    const glm::vec3 start = player->GetTransform().Position();
    for (const char* name : {"PickupWood", "PickupStone", "PickupCoconut"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag, "Loot");
        const glm::vec3 at = o->GetTransform().Position();
        // Only x and z count, so height cannot fail this check. An offset of 3 and 4 metres is
        // exactly 5 and would already be too far.
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(start.x, start.z)), 5.0f);
        // With the player at height 1, the pickup is expected at 0.1 and may lie anywhere from
        // -1.4 to 1.6.
        EXPECT_NEAR(at.y, start.y - 0.9f, 1.5f) << "on the ground by the player's feet";
    }
    auto* reach = services::Get<inventory_ui::LootInReach>();
    ASSERT_NE(reach, nullptr);
    // The pickups are near but not yet in reach, so the button must be hidden before the walk for
    // its appearance to mean anything.
    EXPECT_FALSE(reach->btnLoot->ActiveSelf());

    const auto at = [](engine::Component* c) { return c->GetTransform().Position(); };
    auto* woodLook = engine.Find("PickupWood")->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(woodLook, nullptr);
    // The colour is always read through the renderer, because the glow swaps the material. A kept
    // pointer to the first material would miss the change.
    const float plain = woodLook->material->GetColor("_Color").r;
    const glm::vec3 woodAt = engine.Find("PickupWood")->GetTransform().Position();
    // Offsets of 0.8 and 0.6 put the player exactly one metre from the wood on the ground plane
    // (0.64 + 0.36 = 1), still at the starting height.
    player->GetTransform().SetPosition({woodAt.x - 0.8f, start.y, woodAt.z - 0.6f});
    testing_support::RunFrames(engine, 10);
    ASSERT_TRUE(reach->btnLoot->ActiveSelf());
    // What the button takes glows, on a material of its own; the stone out of reach does not.
    auto* wood = engine.Find("PickupWood")->GetComponent<inventory_ui::LootItem>();
    auto* stone = engine.Find("PickupStone")->GetComponent<inventory_ui::LootItem>();
    EXPECT_TRUE(wood->Highlighted());
    EXPECT_FALSE(stone->Highlighted());
    EXPECT_GT(woodLook->material->GetColor("_Color").r, plain);
    player->GetTransform().SetPosition(start);
    testing_support::RunFrames(engine, 10);
    EXPECT_FALSE(wood->Highlighted());
    EXPECT_FLOAT_EQ(woodLook->material->GetColor("_Color").r, plain) << "its own material is back";
    // The position is read again instead of reusing woodAt, in case the pickup has moved since the
    // first approach.
    player->GetTransform().SetPosition({at(wood).x - 0.8f, start.y, at(wood).z - 0.6f});
    testing_support::RunFrames(engine, 10);
    ASSERT_TRUE(wood->Highlighted());
    engine::SceneObject* btn = engine.Find("BtnLoot");
    ASSERT_NE(btn, nullptr);
    // Pressed directly, without a touch, and the result shows whether the button accepted it.
    // After the frames below the pickup is gone, so wood and woodLook must not be used any more.
    ASSERT_TRUE(btn->GetComponent<engine::ui::Button>()->Press());
    testing_support::RunFrames(engine, 2);
    EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(records::ItemType::Wood), 1);
    EXPECT_EQ(engine.Find("PickupWood"), nullptr);
    ASSERT_NE(services::Get<inventory_ui::LootJournal>(), nullptr);
    // An exact match, so any other line in the journal would fail it too.
    EXPECT_EQ(services::Get<inventory_ui::LootJournal>()->ShownText(), "You picked up Wood\n");
    EXPECT_EQ(log.Errors(), 0);
}

// Stands the player by three camp objects in turn to read the prompt, then returns to the spring
// to draw water.
TEST(GameSceneLoot, ThePromptNamesTheCampsCrateAndSpringWhereTheButtonDrawsWater) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Engine engine;
    engine.SetBuildList({"menu", "game", "gameReloadScene"});
    engine.LoadSceneNow("game");
    testing_support::RunFrames(engine, 30);

    engine::SceneObject* player = engine.Find("FPSController");
    auto* reach = services::Get<inventory_ui::LootInReach>();
    // Joined with && so that reach is known to be set before its fields are read.
    ASSERT_TRUE(player != nullptr && reach != nullptr && reach->btnLoot && reach->lootName);
    engine::ui::Button* button = reach->btnLoot->GetComponent<engine::ui::Button>();
    // Places the player beside the object along x only, one metre above its origin, then runs ten
    // frames so the prompt can catch up.
    const auto standBy = [&](const char* name, float side) {
        const glm::vec3 at = engine.Find(name)->GetTransform().Position();
        player->GetTransform().SetPosition({at.x - side, at.y + 1.0f, at.z});
        testing_support::RunFrames(engine, 10);
    };
    struct Case {
        const char* object;
        float side;  // metres from its middle
        const char* name;
    };
    // The player goes straight from one object to the next, so a label left over from the previous
    // one fails the following case.
    for (const Case& c : {Case{"CampCrate", 1.2f, "Crate"}, Case{"CampSpring", 1.3f, "Spring"},
                          Case{"CampPond", 2.8f, "Pond"}}) {
        SCOPED_TRACE(c.object);
        standBy(c.object, c.side);
        ASSERT_TRUE(reach->btnLoot->ActiveSelf());
        EXPECT_EQ(reach->lootName->text, c.name);
    }

    // The loop ended at the pond, so the player has to be brought back.
    standBy("CampSpring", 1.3f);
    records::Inventory* store = records::Inventory::PlayerInventory();
    // Compared with a count taken now, so the test does not depend on what the player already
    // carries.
    const int before = store->GetItemsCount(records::ItemType::Water);
    // Every one of the ten presses must be accepted, but only some gain in Water is required, so
    // the yield of a single press is left open.
    for (int press = 0; press < 10; ++press) {
        ASSERT_TRUE(button->Press());
        testing_support::RunFrames(engine, 2);
    }
    EXPECT_GT(store->GetItemsCount(records::ItemType::Water), before);
    EXPECT_TRUE(reach->btnLoot->ActiveSelf()) << "the spring stays in reach";
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
