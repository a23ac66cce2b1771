// Loot spread over the game scene's island: every container and pickup on dry,
// gentle land, apart from each other, the trees and the camp, at the same spots in
// every game; a pickup taken and saved is not there in the next game, and a
// container keeps what the player left in it.
#include "core/SaveKeys.h"
#include "core/SavedGame.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "inventory_ui/LootInReach.h"
#include "inventory_ui/LootItem.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"
#include "survival/HealthPack.h"
#include "world/IslandLoot.h"
#include "world/IslandTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using records::ItemType;
using testing_support::RunFrames;

// gtest builds this fixture anew for each test, and its constructor resets the saved state first,
// so nothing one test saves reaches the other. Within a single test the store stays in place
// across several engines, and the second test depends on that.
class IslandLootTest : public ::testing::Test {
protected:
    IslandLootTest() {
        testing_support::FreshSavePastTheTutorial();
    }
    testing_support::QuietLog log;
};

// Where every placed thing lies, by name.
std::map<std::string, glm::vec3> Spots(engine::Engine& engine) {
    std::map<std::string, glm::vec3> out;
    // Null entries are skipped. Objects sharing a name would fall into one map entry, so the
    // totals checked by the spread test would come up short if two placed things had the same
    // name.
    for (const auto& o : engine.FindFirst<world::IslandLoot>()->Placed()) {
        if (o) out[o->name] = o->GetTransform().Position();
    }
    return out;
}

// An object of that name under `root`, switched on or not: the far loot's cells are off.
engine::SceneObject* FindUnder(engine::Transform& root, const std::string& name) {
    if (root.GetSceneObject().name == name) return &root.GetSceneObject();
    for (engine::Transform* child : root.Children()) {
        if (engine::SceneObject* o = FindUnder(*child, name)) return o;
    }
    return nullptr;
}

TEST_F(IslandLootTest, SpreadOverDryLandApartAndTheSameInEveryGame) {
    std::map<std::string, glm::vec3> first;
    for (int game = 0; game < 2; ++game) {
        engine::Engine engine;
        engine.LoadSceneNow("game");
        RunFrames(engine, 2);
        auto* loot = engine.FindFirst<world::IslandLoot>();
        ASSERT_NE(loot, nullptr);
        auto* island = loot->island.Get();
        ASSERT_NE(island, nullptr);
        const std::map<std::string, glm::vec3> spots = Spots(engine);
        int containers = 0, pickups = 0, packs = 0;
        for (const auto& [name, at] : spots) {
            SCOPED_TRACE(name);
            engine::SceneObject* o = FindUnder(loot->GetTransform(), name);
            ASSERT_NE(o, nullptr);
            EXPECT_GT(at.y, island->waterLevel + loot->minHeightAboveSea);
            EXPECT_NEAR(at.y, island->GroundHeight(at), 0.01f);
            EXPECT_LE(island->Data()->SampleSteepness(at), loot->maxSteepness);
            const glm::vec3 camp = loot->keepClearOf->Position();
            EXPECT_GE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(camp.x, camp.z)), loot->clearRadius);
            float nearestTree = 1e9f;
            for (const engine::TreeInstance& tree : island->Data()->TreeInstances()) {
                const glm::vec3 foot = island->Data()->TreeWorldPosition(tree);
                nearestTree = std::min(nearestTree, glm::distance(glm::vec2(at.x, at.z), glm::vec2(foot.x, foot.z)));
            }
            EXPECT_GE(nearestTree, loot->treeClearance);  // not inside a trunk
            for (const auto& [other, there] : spots) {
                if (other == name) continue;
                EXPECT_GE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(there.x, there.z)), loot->spacing) << other;
            }
            if (auto* item = o->GetComponent<inventory_ui::LootItem>()) {
                EXPECT_EQ(o->tag, "Loot");
                if (item->doDestroyObject) ++pickups;
                else ++containers;
            } else if (o->GetComponent<survival::HealthPack>() != nullptr) {
                ++packs;
            }
        }
        int wanted = 0;
        for (const auto& c : loot->containers) wanted += c.count;
        EXPECT_EQ(containers, wanted);
        wanted = 0;
        for (const auto& p : loot->pickups) wanted += p.count;
        for (const auto& p : loot->campPickups) wanted += p.count;
        EXPECT_EQ(pickups, wanted);
        EXPECT_EQ(packs, loot->healthPacks);
        if (game == 0) {
            first = spots;
        } else {
            EXPECT_EQ(spots, first);
        }
    }
    EXPECT_EQ(log.Errors(), 0);
}

// A new player's first materials and food lie near the camp, and the eye at the start
// sees each of them: no hill, trunk, wreck or crate stands in the line.
TEST_F(IslandLootTest, TheCampsPickupsLieCloseAndInSightOfTheStart) {
    engine::Engine engine;
    engine.LoadSceneNow("game");
    RunFrames(engine, 2);
    auto* loot = engine.FindFirst<world::IslandLoot>();
    ASSERT_NE(loot, nullptr);
    ASSERT_TRUE(loot->lookout);
    const glm::vec3 eye = loot->lookout->Position();
    const glm::vec3 camp = loot->keepClearOf->Position();
    std::map<records::ItemType, int> near;
    engine::Physics::SyncTransforms();
    for (const auto& o : loot->Placed()) {
        if (!o || o->name.rfind("IsleCamp", 0) != 0) continue;
        SCOPED_TRACE(o->name);
        const glm::vec3 at = o->GetTransform().Position();
        EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(camp.x, camp.z)), loot->campRadius);
        const glm::vec3 seen = at + glm::vec3(0.0f, 0.15f, 0.0f);
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(eye, glm::normalize(seen - eye), glm::distance(eye, seen))) {
            EXPECT_TRUE(hit.sceneObject == o.Get() || hit.CompareTag("Player")) << "hidden by " << hit.sceneObject->name;
        }
        for (const auto& entry : o->GetComponent<inventory_ui::LootItem>()->Inventory()->GetItemsWithCount()) {
            near[entry.itemType] += entry.count;
        }
    }
    // A stone axe: two sticks, two stones and a rope of three fibres.
    EXPECT_GE(near[ItemType::Stick], 2);
    EXPECT_GE(near[ItemType::Stone], 2);
    EXPECT_GE(near[ItemType::Fiber], 3);
    EXPECT_GE(near[ItemType::Berries] + near[ItemType::Coconut], 2);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(IslandLootTest, ATakenPickupAndAContainersContentsOutliveTheGame) {
    const char* pickup = "IsleCoconut01";
    const char* crate = "IsleCrate01";
    {
        engine::Engine engine;
        engine.LoadSceneNow("game");
        RunFrames(engine, 2);
        engine::SceneObject* coconut = engine.Find(pickup);
        ASSERT_NE(coconut, nullptr);
        // Walked up to, and taken with the loot button.
        services::Get<services::PlayerBody>()->GetTransform().SetPosition(coconut->GetTransform().Position() + glm::vec3(0, 1, 0));
        RunFrames(engine, 3);
        auto* reach = services::Get<inventory_ui::LootInReach>();
        ASSERT_FALSE(reach->lootsInRange.empty());
        reach->LootTheItem();
        RunFrames(engine, 1);
        EXPECT_EQ(engine.Find(pickup), nullptr);
        EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::Coconut), 1);
        // The crate's store as the player left it: one stone and nothing else.
        auto* box = engine.Find(crate)->GetComponent<inventory_ui::LootItem>();
        box->Inventory()->Clear();
        box->Inventory()->AddItem(ItemType::Stone, 1);
        EXPECT_FALSE(engine::Prefs::HasKey(core::save_keys::TakenKey(pickup)));  // nothing before the save
        services::Get<core::SavedGame>()->SaveAllItems();
        EXPECT_EQ(engine::Prefs::GetInt(core::save_keys::TakenKey(pickup)), 1);
        EXPECT_EQ(engine::Prefs::GetString(core::save_keys::BoxKey(crate)), "301:1");
    }
    engine::Engine engine;
    engine.LoadSceneNow("game");
    RunFrames(engine, 3);
    EXPECT_EQ(engine.Find(pickup), nullptr);
    EXPECT_NE(engine.Find("IsleCoconut02"), nullptr);
    EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::Coconut), 1);
    auto* box = engine.Find(crate)->GetComponent<inventory_ui::LootItem>();
    EXPECT_EQ(box->Inventory()->GetItemsWithCount(), (std::vector<records::InventoryItem>{{ItemType::Stone, 1}}));
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
