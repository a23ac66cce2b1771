// The authored game scene: the Inventory button opens the backpack over a
// paused game, its tiles show what the player carries, a tap on food eats it
// and a tap on a seed says where seeds go.
#include "core/ItemActions.h"
#include "core/GameController.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "inventory_ui/LootJournal.h"
#include "services/GameServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory_ui/InventoryEquipped.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "inventory_ui/RectTransformExt.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using records::ItemType;

glm::vec2 Centre(engine::SceneObject* o) {
    return inventory_ui::RectTransformExt::GetWorldRect(*o->GetComponent<engine::ui::RectTransform>()).Center();
}

void Tap(engine::Engine& engine, engine::SceneObject* o) {
    const glm::vec2 at = Centre(o);
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, at);
    testing_support::RunFrames(engine, 1);
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Ended, at);
    testing_support::RunFrames(engine, 2);
}

TEST(GameSceneInventory, TheInventoryButtonOpensTheBackpackWhereFoodIsEaten) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Screen::SetSize(1280, 720);
    {
        engine::Engine engine;
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
        engine::LastInputDevice::Note(engine::InputDevice::Touch);  // a phone: the touch buttons are shown
        testing_support::RunFrames(engine, 5);
        auto* gc = core::GameController::Instance();
        services::Get<core::ItemActions>()->LootTheItem(ItemType::Coconut, 2);
        services::Get<core::ItemActions>()->LootTheItem(ItemType::CornSeed, 1);

        engine::SceneObject* button = engine.Find("BtnInventory");
        ASSERT_NE(button, nullptr);
        Tap(engine, button);
        ASSERT_TRUE(gc->inventorypanel && gc->inventorypanel->ActiveSelf());
        survival::PlayerData* vitals = survival::PlayerData::Instance();
        EXPECT_EQ(vitals->gameState(), records::GameState::Pause);

        auto* backpack = engine.Find("Backpack")->GetComponent<inventory_ui::InventoryPanel>();
        ASSERT_NE(backpack, nullptr);
        inventory_ui::InventoryItemView* tile = backpack->ViewOf(ItemType::Coconut);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(backpack->ViewOf(ItemType::Fists), nullptr);
        engine::ui::Image* icon = nullptr;  // the first image below the tile's own
        for (auto* image : tile->GetSceneObject().GetComponentsInChildren<engine::ui::Image>()) {
            if (&image->GetSceneObject() != &tile->GetSceneObject() && icon == nullptr) icon = image;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite, records::ItemsSetup::Instance()->GetItemSprite(ItemType::Coconut));

        vitals->fulnessCurrent = 50.0f;
        Tap(engine, &tile->GetSceneObject());
        EXPECT_FLOAT_EQ(vitals->fulnessCurrent, 60.0f);
        EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::Coconut), 1);

        inventory_ui::InventoryItemView* seed = backpack->ViewOf(ItemType::CornSeed);
        ASSERT_NE(seed, nullptr);
        Tap(engine, &seed->GetSceneObject());
        EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::CornSeed), 1);
        const std::string lines = services::Get<inventory_ui::LootJournal>()->ShownText();
        EXPECT_NE(lines.find("Plant seeds by swinging at a plot"), std::string::npos) << lines;

        // The fists the player starts with are in hand, and have no tile.
        auto* equipped = inventory_ui::InventoryEquipped::Instance();
        ASSERT_NE(equipped, nullptr);
        EXPECT_EQ(equipped->Inventory()->GetItemsWithCount(), (std::vector{records::InventoryItem{ItemType::Fists, 1}}));
        EXPECT_TRUE(equipped->inventoryPanel->GetItemViews().empty());

        Tap(engine, engine.Find("BtnCloseInventory"));
        EXPECT_FALSE(gc->inventorypanel->ActiveSelf());
        EXPECT_EQ(vitals->gameState(), records::GameState::Play);
        EXPECT_EQ(log.Errors(), 0);
    }
    engine::Screen::SetSize(0, 0);
}

}  // namespace
