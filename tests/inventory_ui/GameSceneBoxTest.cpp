// The game scene's box screen: the loot button opens a container in reach over a
// paused game; stacks move between the container and the player by tap and by
// drag, both ways; "Take all" empties it; closing lets play run again.
#include "core/GamePause.h"
#include "core/GameController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "inventory_ui/BoxScreen.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "inventory_ui/LootInReach.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/RectTransformExt.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

using inventory_ui::InventoryItemView;
using inventory_ui::InventoryPanel;
using records::ItemType;
using testing_support::RunFrames;

// Each test starts in the running game scene with a crate of five Stone and two Water in front of
// the player. The constructor finds the panels once, and the helpers turn taps and drags into
// queued touches with frames run between them, so moves go through the same input path as a
// finger's.
class GameSceneBoxTest : public ::testing::Test {
protected:
    GameSceneBoxTest() {
        testing_support::FreshSavePastTheTutorial();
        engine::Screen::SetSize(1280, 720);
        engine.LoadSceneNow("game");
        RunFrames(engine, 3);
        // A crate of its own contents a metre in front of the player.
        const engine::Transform& body = engine.Find("FPSController")->GetTransform();
        engine::SceneObject* o = engine.CreateObject("TestCrate");
        // The offset follows the body's own forward vector, so the crate is in front whichever way
        // the scene starts the player.
        o->GetTransform().SetPosition(body.Position() + body.Forward() * 1.2f);
        o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.6f);
        crate = o->AddComponent<inventory_ui::LootItem>();
        // Set before any frame runs on the crate. The test empties it and then expects to find it
        // again and reopen it.
        crate->doDestroyObject = false;
        crate->isFinite = false;
        crate->own = true;
        crate->SetWhatToLoot({{ItemType::Stone, 5}, {ItemType::Water, 2}});
        RunFrames(engine, 3);
        // The box panel is hidden until a container opens, so its parts are found through it.
        const engine::Transform& panel = core::GameController::Instance()->boxpanel->GetTransform();
        // A panel object without the component leaves null here. The test body asserts on both
        // sides, because gtest's fatal assertions cannot be used in a constructor.
        boxSide = panel.Find("BoxItems")->GetSceneObject().GetComponent<InventoryPanel>();
        playerSide = panel.Find("Backpack")->GetSceneObject().GetComponent<InventoryPanel>();
    }
    // The screen size is static and outlasts the fixture, so it is put back for the tests that
    // follow.
    ~GameSceneBoxTest() override { engine::Screen::SetSize(0, 0); }

    // One event, then one frame, so that every phase of a touch is handled in a frame of its own.
    void Touch(engine::TouchPhase phase, glm::vec2 at) {
        engine::Input::Get().QueueTouch(0, phase, at);
        RunFrames(engine, 1);
    }
    static glm::vec2 Centre(engine::Component* c) {
        return inventory_ui::RectTransformExt::GetWorldRect(*c->GetComponent<engine::ui::RectTransform>()).Center();
    }
    // The centre is worked out again for the lift, so v must still exist after the frame that
    // handles the press.
    void Tap(engine::Component* v) {
        Touch(engine::TouchPhase::Began, Centre(v));
        Touch(engine::TouchPhase::Ended, Centre(v));
    }
    // The start is read once, before the tile can move. A drag from x 100 to 500 passes 200, 300,
    // 400 and 500, so the last move is already at the drop point. Dividing by 4.0f matters:
    // whole-number division would give 0, 0, 0, 1.
    void Drag(InventoryItemView* v, glm::vec2 to) {
        const glm::vec2 from = Centre(v);
        Touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) Touch(engine::TouchPhase::Moved, from + (to - from) * (i / 4.0f));
        Touch(engine::TouchPhase::Ended, to);
        RunFrames(engine, 1);
    }
    int Player(ItemType t) { return records::Inventory::PlayerInventory()->GetItemsCount(t); }
    int Box(ItemType t) { return crate->Inventory()->GetItemsCount(t); }

    // Declared before the engine, so it is destroyed after it and also counts errors from the
    // scene load in the constructor.
    testing_support::QuietLog log;
    engine::Engine engine;
    inventory_ui::LootItem* crate = nullptr;
    InventoryPanel* boxSide = nullptr;
    InventoryPanel* playerSide = nullptr;
};

TEST_F(GameSceneBoxTest, TheLootButtonOpensTheCrateWhereStacksMoveBothWays) {
    auto* reach = services::Get<inventory_ui::LootInReach>();
    ASSERT_NE(reach, nullptr);
    ASSERT_TRUE(reach->btnLoot->ActiveSelf());
    auto* gc = core::GameController::Instance();
    ASSERT_TRUE(gc->boxpanel);
    ASSERT_NE(boxSide, nullptr);
    ASSERT_NE(playerSide, nullptr);

    reach->LootTheItem();
    RunFrames(engine, 2);
    ASSERT_TRUE(gc->boxpanel->ActiveSelf());
    EXPECT_TRUE(services::Get<core::GamePause>()->Holds(core::PauseReason::Panel));
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    // The same pointer, not equal contents: the panel works on the crate's own inventory, so a
    // move shows in both.
    EXPECT_EQ(boxSide->Inventory(), crate->Inventory());
    EXPECT_EQ(playerSide->Inventory(), records::Inventory::PlayerInventory());
    reach->LootTheItem();  // over an open panel nothing more opens
    EXPECT_TRUE(gc->boxpanel->ActiveSelf());

    // Each row starts from what the row before left, so their order matters. Stone in the box goes
    // 5, 0, 5, 0, 5, which leaves the crate full again for "Take all".
    struct Move {
        const char* what;
        bool fromBox, drag;
        ItemType kind;
        int boxAfter, playerAfter;
    } const moves[] = {
        {"tap a stack in the box", true, false, ItemType::Stone, 0, 5},
        {"tap it on the player's side", false, false, ItemType::Stone, 5, 0},
        {"drag it out of the box", true, true, ItemType::Stone, 0, 5},
        {"drag it back into the box", false, true, ItemType::Stone, 5, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        InventoryPanel* from = m.fromBox ? boxSide : playerSide;
        InventoryPanel* to = m.fromBox ? playerSide : boxSide;
        // Looked up afresh for every row, since a moved stack loses its tile on the side it left.
        InventoryItemView* tile = from->ViewOf(m.kind);
        ASSERT_NE(tile, nullptr);
        if (m.drag) {
            Drag(tile, Centre(to));
        } else {
            Tap(tile);
        }
        RunFrames(engine, 1);
        EXPECT_EQ(Box(m.kind), m.boxAfter);
        EXPECT_EQ(Player(m.kind), m.playerAfter);
        EXPECT_EQ(from->ViewOf(m.kind), nullptr);  // the whole stack went
        EXPECT_NE(to->ViewOf(m.kind), nullptr);
    }

    // The box holds five Stone and its untouched two Water here, so this one tap has to move two
    // kinds.
    Tap(engine.Find("BtnTakeAll")->GetComponent<engine::ui::RectTransform>());
    RunFrames(engine, 1);
    EXPECT_EQ(Player(ItemType::Stone), 5);
    EXPECT_EQ(Player(ItemType::Water), 2);
    EXPECT_TRUE(crate->Inventory()->GetItemsWithCount().empty());
    EXPECT_TRUE(boxSide->GetItemViews().empty());

    engine::Input::Get().QueueButtonTap("Pause");  // the back key closes the box before it pauses anything
    RunFrames(engine, 2);
    EXPECT_FALSE(gc->boxpanel->ActiveSelf());
    EXPECT_FALSE(services::Get<core::GamePause>()->AnyHeld());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // The crate stays, in reach, to be opened again.
    EXPECT_NE(engine.Find("TestCrate"), nullptr);
    EXPECT_TRUE(reach->btnLoot->ActiveSelf());
    reach->LootTheItem();
    RunFrames(engine, 1);
    ASSERT_TRUE(gc->boxpanel->ActiveSelf());
    // The second way to close, called directly instead of through the back key. It has to release
    // the pause just the same.
    inventory_ui::BoxScreen::Instance()->Close();  // its own Close button
    RunFrames(engine, 1);
    EXPECT_FALSE(gc->boxpanel->ActiveSelf());
    EXPECT_FALSE(services::Get<core::GamePause>()->AnyHeld());
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
