// Every count that enters a store stops at a store's limit: a saved backpack count, a
// building box's saved entry and a container's saved contents are cut to it with a
// warning; "Take all" fills the backpack up to it and leaves the rest in the box; the
// game saved on leaving starts again with all of it.
#include "engine/app/Application.h"
#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "inventory_ui/LootInReach.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/RectTransformExt.h"
#include "records/Inventory.h"
#include "records/InventoryItem.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

using records::ItemType;
using records::kMaxItemCount;
using testing_support::RunFrames;
namespace keys = core::save_keys;

constexpr int kIntMax = std::numeric_limits<int>::max();
const std::string kWood = std::to_string(static_cast<int>(ItemType::Wood));

class StoreLimitTest : public ::testing::Test {
protected:
    StoreLimitTest() { engine::Screen::SetSize(1280, 720); }
    ~StoreLimitTest() override {
        run.reset();
        engine::Screen::SetSize(0, 0);
    }
    // A start of the game on the store as it is; past the buildings' load and the boxes' first frame.
    void Start() {
        run.reset();
        run = std::make_unique<engine::Engine>();
        run->LoadSceneNow("game");
        RunFrames(*run, 14);
    }
    records::Inventory& Backpack() const { return *records::Inventory::PlayerInventory(); }
    engine::Transform& Body() const { return run->Find("FPSController")->GetTransform(); }
    // Where a box stands within the loot button's reach.
    glm::vec3 InReach() const { return Body().Position() + Body().Forward() * 1.2f; }
    void TapTakeAll() {
        const glm::vec2 at = inventory_ui::RectTransformExt::GetWorldRect(
                                 *run->Find("BtnTakeAll")->GetComponent<engine::ui::RectTransform>())
                                 .Center();
        engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, at);
        RunFrames(*run, 1);
        engine::Input::Get().QueueTouch(0, engine::TouchPhase::Ended, at);
        RunFrames(*run, 2);
    }

    testing_support::QuietLog log;
    std::unique_ptr<engine::Engine> run;
};

TEST_F(StoreLimitTest, ACountPastTheLimitIsCutAndTakeAllLeavesTheRestInTheBox) {
    const struct Case {
        const char* where;
        int backpack;        // the saved backpack's wood
        bool buildingBox;    // a placed box with a saved entry of kIntMax wood
        bool container;      // a container whose saved contents hold kIntMax wood
        int loadedBackpack;  // the backpack's wood once loaded
        int leftInBox;       // the box's wood after "Take all"
    } cases[] = {
        {"the backpack's saved count", kIntMax, false, false, kMaxItemCount, 0},
        {"a building box's saved entry", 5, true, false, 5, 5},
        {"a container's saved contents", 5, false, true, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        testing_support::FreshSavePastTheTutorial();
        Start();  // a first game: where the body starts, to put the box in its reach
        const glm::vec3 spot = InReach();
        run.reset();

        engine::Prefs::SetInt(keys::ItemKey(ItemType::Wood), c.backpack);
        if (c.buildingBox) {
            engine::Prefs::SetString(keys::BuildingKey(0, keys::kBuildingKind), "BBox");
            // The box stands in its cell's corner: its origin is off the box itself.
            const std::pair<std::string_view, float> place[] = {
                {keys::kBuildingX, spot.x - 1.97f}, {keys::kBuildingY, spot.y - 0.5f}, {keys::kBuildingZ, spot.z - 2.12f},
                {keys::kBuildingAngleX, 0.0f}, {keys::kBuildingAngleY, 0.0f},     {keys::kBuildingAngleZ, 0.0f}};
            for (const auto& [field, value] : place) engine::Prefs::SetFloat(keys::BuildingKey(0, field), value);
            engine::Prefs::SetInt(keys::BuildingKey(0, keys::kBuildingLength), 1);
            engine::Prefs::SetString(keys::BuildingEntryKey(0, keys::kBuildingEntryKind, 0), "Wood");
            engine::Prefs::SetInt(keys::BuildingEntryKey(0, keys::kBuildingEntryCount, 0), kIntMax);
        }
        if (c.container) engine::Prefs::SetString(keys::BoxKey("TestCrate"), kWood + ":" + std::to_string(kIntMax));
        const int warnings = log.Warnings();
        run = std::make_unique<engine::Engine>();
        run->LoadSceneNow("game");
        if (c.container) {
            engine::SceneObject* crate = run->CreateObject("TestCrate");
            crate->GetTransform().SetPosition(spot);
            crate->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.6f);
            crate->AddComponent<inventory_ui::LootItem>()->doDestroyObject = false;
        }
        RunFrames(*run, 14);
        EXPECT_EQ(log.Warnings(), warnings + 1) << "the cut count is logged";
        EXPECT_EQ(Backpack().GetItemsCount(ItemType::Wood), c.loadedBackpack);

        if (c.buildingBox || c.container) {
            auto* reach = services::Get<inventory_ui::LootInReach>();
            ASSERT_TRUE(reach->btnLoot->ActiveSelf());
            reach->LootTheItem();
            RunFrames(*run, 2);
            const engine::SceneObject* box = run->Find(c.container ? "TestCrate" : "BBox");
            ASSERT_NE(box, nullptr);
            records::Inventory* store = box->GetComponent<inventory_ui::LootItem>()->Inventory();
            EXPECT_EQ(store->GetItemsCount(ItemType::Wood), kMaxItemCount);
            TapTakeAll();
            EXPECT_EQ(Backpack().GetItemsCount(ItemType::Wood), kMaxItemCount);
            EXPECT_EQ(store->GetItemsCount(ItemType::Wood), c.leftInBox) << "what the backpack has no room for stays";
        }
        // Leaving saves; the next start has the whole backpack.
        engine::Application::NotifyGoingToBackground();
        run.reset();
        Start();
        EXPECT_EQ(Backpack().GetItemsCount(ItemType::Wood), kMaxItemCount);
        run.reset();
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
