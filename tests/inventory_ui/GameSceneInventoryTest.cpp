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
#include "inventory_ui/ItemTooltip.h"
#include "core/SaveKeys.h"
#include "engine/prefs/Prefs.h"
#include "inventory_ui/RectTransformExt.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using records::ItemType;

// Finds the point to touch from the object's own rectangle, so the test holds no screen positions
// of the authored layout.
glm::vec2 Centre(engine::SceneObject* o) {
    return inventory_ui::RectTransformExt::GetWorldRect(*o->GetComponent<engine::ui::RectTransform>()).Center();
}

// The point is taken once, before the press, so both phases land on the same spot even if the
// object moves or hides. The second frame after the release lets its effect show before the caller
// checks it.
void Tap(engine::Engine& engine, engine::SceneObject* o) {
    const glm::vec2 at = Centre(o);
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, at);
    testing_support::RunFrames(engine, 1);
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Ended, at);
    testing_support::RunFrames(engine, 2);
}

// A phone's screen on a fresh save past the tutorial, in the authored game scene.
class GameSceneInventory : public ::testing::Test {
protected:
    struct PhoneScreen {
        PhoneScreen() {
            testing_support::FreshSavePastTheTutorial();
            engine::Screen::SetSize(1280, 720);
        }
        ~PhoneScreen() { engine::Screen::SetSize(0, 0); }
    };

    GameSceneInventory() {
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
        engine::LastInputDevice::Note(engine::InputDevice::Touch);  // a phone: the touch buttons are shown
        testing_support::RunFrames(engine, 5);
    }

    testing_support::QuietLog log;
    PhoneScreen screen;  // outlives the engine
    engine::Engine engine;
};

TEST_F(GameSceneInventory, TheInventoryButtonOpensTheBackpackWhereFoodIsEaten) {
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

// The hot bar and "In hand" show their empty slots, with a hint at the first look
// only; a long press or the mouse resting on a tile names it and says what it does,
// over every panel and inside the screen, and lifting the finger then eats nothing.
TEST_F(GameSceneInventory, EmptySlotsHintOnceAndALongPressOrHoverExplainsATileWithoutUsingIt) {
    services::Get<core::ItemActions>()->LootTheItem(ItemType::Coconut, 2);
    EXPECT_FALSE(engine::Prefs::HasKey(core::save_keys::kSlotHintsSeen));

    Tap(engine, engine.Find("BtnInventory"));
    EXPECT_EQ(engine.Find("HotBarSlots")->GetTransform().Children().size(), 4u);
    EXPECT_EQ(engine.Find("EquippedSlots")->GetTransform().Children().size(), 1u);
    engine::SceneObject* hints[] = {engine.Find("HotBarHint"), engine.Find("EquippedHint")};
    for (engine::SceneObject* hint : hints) {
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->ActiveInHierarchy()) << hint->name;
    }
    EXPECT_EQ(engine::Prefs::GetInt(core::save_keys::kSlotHintsSeen), 1);

    auto* backpack = engine.Find("Backpack")->GetComponent<inventory_ui::InventoryPanel>();
    inventory_ui::InventoryItemView* tile = backpack->ViewOf(ItemType::Coconut);
    ASSERT_NE(tile, nullptr);
    const glm::vec2 at = Centre(&tile->GetSceneObject());
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Began, at);
    testing_support::RunFrames(engine, 40);  // two thirds of a second, held still
    engine::SceneObject* tip = engine.Find("Tooltip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetComponentInChildren<engine::ui::Text>()->text, "Coconut\nTap to eat it");
    const auto box = inventory_ui::RectTransformExt::GetWorldRect(*tip->GetComponent<engine::ui::RectTransform>());
    EXPECT_GE(box.min.x, 0.0f);
    EXPECT_LE(box.Max().x, 1280.0f);
    EXPECT_LE(box.Max().y, 720.0f);
    EXPECT_EQ(tip->GetTransform().SiblingIndex() + 1, tip->GetTransform().Parent()->Children().size()) << "drawn last";
    engine::Input::Get().QueueTouch(0, engine::TouchPhase::Ended, at);
    testing_support::RunFrames(engine, 2);
    EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::Coconut), 2) << "a long press is not a tap";
    testing_support::RunFrames(engine, 120);
    EXPECT_EQ(engine.Find("Tooltip"), nullptr);

    // The mouse resting on the tile asks the same, and moving off takes the answer away at once.
    engine::Input::Get().SetHover(at);
    testing_support::RunFrames(engine, 40);
    ASSERT_NE(engine.Find("Tooltip"), nullptr);
    engine::Input::Get().SetHover(at + glm::vec2(0.0f, 200.0f));
    testing_support::RunFrames(engine, 1);
    EXPECT_EQ(engine.Find("Tooltip"), nullptr);
    engine::Input::Get().SetHover(std::nullopt);

    Tap(engine, engine.Find("BtnCloseInventory"));
    Tap(engine, engine.Find("BtnInventory"));
    for (engine::SceneObject* hint : hints) EXPECT_FALSE(hint->ActiveInHierarchy()) << hint->name;

    // What each sort of kind is said to do.
    const std::pair<ItemType, const char*> uses[] = {
        {ItemType::Water, "Water\nTap to drink it"},   {ItemType::Banana, "Banana\nTap to eat it"},
        {ItemType::Axe, "Axe\nTap to hold it in your hands"}, {ItemType::BWall, "Wooden wall\nTap to place it, then Build"},
        {ItemType::Wood, "Wood\nGoes into recipes"},   {ItemType::CarrotSeed, "Carrot seeds\nPlant it: swing at a garden plot"},
    };
    for (const auto& [kind, text] : uses) {
        EXPECT_EQ(inventory_ui::ItemTooltip::TextOf(*records::ItemsSetup::Instance()->itemsDictionary().Find(kind)), text);
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
