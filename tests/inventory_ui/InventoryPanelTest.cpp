// Item panels: tiles follow their store's counts, a tile dragged onto another
// panel moves its stack through the panels' owners (the box screen), taps use
// items from the backpack, and the hot bar mirrors the player's counts.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory_ui/Box_pack.h"
#include "inventory_ui/InventoryBackpack.h"
#include "inventory_ui/InventoryBackpackBox.h"
#include "inventory_ui/InventoryDragHandler.h"
#include "inventory_ui/InventoryEquipped.h"
#include "inventory_ui/InventoryHotPanel.h"
#include "inventory_ui/InventoryItemNameRes.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "inventory_ui/InventoryScreen.h"
#include "inventory_ui/InventorySlot.h"
#include "inventory_ui/RectTransformExt.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

using records::ItemType;
using records::ItemUsingType;
using inventory_ui::InventoryItemView;
using inventory_ui::InventoryPanel;

namespace {

// An alias for the helper function, so the catalogue lists in the fixture read as Item(kind, name,
// use).
constexpr auto Item = testing_support::ItemRecord;
namespace ui = engine::ui;

// One tile as authored data, parsed afresh for every panel that uses it. Count is the only Text
// under the root, and Label() relies on that because it takes the first Text it finds. The
// CanvasGroup is what the loose-object test at the end reads blocksRaycasts from.
const nlohmann::json kTile = {
    {"name", "Tile"},
    {"components",
     {{{"class", "RectTransform"}, {"sizeDelta", {80, 80}}},
      {{"class", "Image"}},
      {{"class", "CanvasGroup"}},
      {{"class", "InventoryItemView"}}}},
    {"children",
     {{{"name", "Icon"}, {"components", {{{"class", "RectTransform"}}, {{"class", "Image"}}}}},
      {{"name", "Count"}, {"components", {{{"class", "RectTransform"}}, {{"class", "Text"}}}}}}}};

// Each test gets a fresh engine with a player store, a box store, a small catalogue and an empty
// canvas, then builds the panels it needs with Panel(). Tests act through the stores or through
// queued touches, run frames, and read the result from the tiles and the stores.
class InventoryPanelTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and is still there while the engine
    // and rig shut down.
    testing_support::QuietLog log;
    engine::Engine engine;
    // Holds a reference to the engine, so it has to stay declared below it.
    testing_support::GameRig rig{engine};
    core::GameController* gc = nullptr;
    records::Inventory* player = nullptr;
    // A second store that belongs to no player, used as the other end of a transfer.
    records::Inventory* box = nullptr;
    survival::PlayerData* vitals = nullptr;
    engine::SceneObject* canvas = nullptr;

    InventoryPanelTest() {
        // Touches and panel positions in the tests are plain pixel numbers on this 1280 by 720
        // screen, so the size is set before the canvas is made.
        engine::Screen::SetSize(1280, 720);

        player = &rig.Store();
        box = engine.CreateObject("Box")->AddComponent<records::Inventory>();

        vitals = rig.Add<survival::PlayerData>();
        auto* setup = rig.Add<records::ItemsSetup>();
        // Five equippable kinds plus one food give the hot bar test more usable kinds than the
        // bar's four places. Wood and Stone have no use at all, which is what the refusal cases
        // need.
        setup->weapons = {Item(ItemType::Fists, "Fists", ItemUsingType::Equip),
                          Item(ItemType::Axe, "Axe", ItemUsingType::Equip),
                          Item(ItemType::Knife, "Knife", ItemUsingType::Equip),
                          Item(ItemType::Sword, "Sword", ItemUsingType::Equip),
                          Item(ItemType::Bow, "Bow", ItemUsingType::Equip)};
        records::FoodStats meat;
        // Assigns only the ItemStats part of the food record. The food's own fields keep their
        // defaults until they are set, as fulnessAmount is on the next line.
        static_cast<records::ItemStats&>(meat) = Item(ItemType::FriedMeat, "Fried meat", ItemUsingType::Eat);
        // The eating test counts on this number: 50 becomes 65 after one meal and 80 after two.
        meat.fulnessAmount = 15;
        setup->foods = {meat};
        setup->others = {Item(ItemType::Wood, "Wood", ItemUsingType::None),
                         Item(ItemType::Stone, "Stone", ItemUsingType::None)};
        gc = rig.Add<core::GameController>();
        rig.Add<core::GamePause>();
        rig.Add<core::ItemActions>();
        rig.Start();

        canvas = engine.CreateObject("UI");
        // With a constant pixel size the canvas does not rescale, so a panel placed at {900, 360}
        // is hit by a touch at {900, 360}.
        canvas->AddComponent<ui::Canvas>()->scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
    }
    // The screen size is set through a static call and outlives the fixture, so it is put back for
    // whichever test runs next.
    ~InventoryPanelTest() override { engine::Screen::SetSize(0, 0); }

    // A 300-pixel square panel centred at `pos`, its own image the drop area.
    InventoryPanel* Panel(const std::string& name, glm::vec2 pos) {
        engine::SceneObject* o = engine.CreateObject(name);
        o->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto& rt = ui::RectTransform::Require(*o);
        // Both anchors sit at the parent's zero corner, so anchoredPosition is measured from
        // there. A panel at {300, 360} covers x 150 to 450 and y 210 to 510, which is how the
        // release points below were chosen to hit or miss.
        rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
        rt.sizeDelta = {300, 300};
        rt.anchoredPosition = pos;
        auto* image = o->AddComponent<ui::Image>();
        image->color = {0.2f, 0.3f, 0.4f, 0.9f};
        // The cell matches the tile's own 80 by 80 size in kTile.
        o->AddComponent<ui::GridLayoutGroup>()->cellSize = {80, 80};
        auto* panel = o->AddComponent<InventoryPanel>();
        panel->itemViewTemplate = engine::Template::FromJson(kTile, "Tile");
        panel->canDrag = true;
        // The drop area and the highlight are the same image, so a highlight shows as a change of
        // this colour. The box test compares it before and after a drag.
        panel->highlightImage = image;
        return panel;
    }

    // Fixed steps of 1/60 s keep the tests independent of the real clock.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    // Runs a frame after every queued touch, so each phase is handled in a frame of its own. The
    // finger is always number 0, which ties the phases together as one gesture.
    void Touch(engine::TouchPhase phase, glm::vec2 at) {
        engine::Input::Get().QueueTouch(0, phase, at);
        Frames();
    }
    // Read from the laid-out rectangle, so a new tile needs a frame before its centre means
    // anything.
    static glm::vec2 Centre(InventoryItemView* v) {
        return inventory_ui::RectTransformExt::GetWorldRect(*v->GetComponent<ui::RectTransform>()).Center();
    }
    // The centre is taken once, before the press. The release then lands on the same point and
    // does not read the tile again after the press has been handled.
    void Tap(InventoryItemView* v) {
        const glm::vec2 at = Centre(v);
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
    }
    // Drags the tile in steps to `to`, checking the highlight of `over` on the way.
    void Drag(InventoryItemView* v, glm::vec2 to) {
        // Taken before the press, because the tile's own centre may move with the finger once the
        // drag begins.
        const glm::vec2 from = Centre(v);
        Touch(engine::TouchPhase::Began, from);
        // Moves at 25, 50, 75 and 100 percent of the way: from x 300 to 900 that is 450, 600, 750
        // and 900. The last move already reaches the target, so the release happens over a panel
        // the finger has hovered.
        for (int i = 1; i <= 4; ++i) Touch(engine::TouchPhase::Moved, from + (to - from) * (i / 4.0f));
        Touch(engine::TouchPhase::Ended, to);
    }
    // Finds the Count text of a tile built from kTile, as its Icon carries no Text.
    static std::string Label(InventoryItemView* v) { return v->GetComponentInChildren<ui::Text>()->text; }
};

TEST_F(InventoryPanelTest, TilesFollowTheStoreAndAChangeOfStoreRebuildsThem) {
    InventoryPanel* panel = Panel("Backpack", {300, 300});
    // The fists go in first with a count of 1, so the single tile asserted below shows that the
    // kind itself is skipped, not an empty count.
    player->AddItem(ItemType::Fists, 1);
    player->AddItem(ItemType::Wood, 3);
    panel->SetInventory(player);
    Frames();
    ASSERT_EQ(panel->GetItemViews().size(), 1u);  // no tile for the fists
    InventoryItemView* wood = panel->ViewOf(ItemType::Wood);
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->GetSceneObject().name, "WoodTile");
    EXPECT_EQ(wood->ParentPanel(), panel);
    EXPECT_EQ(Label(wood), "3");

    player->AddItem(ItemType::Stone, 2);
    // Raises a kind that already has a tile. The count goes from 3 to 5 on the same view, which
    // the wood pointer taken earlier confirms.
    player->AddItem(ItemType::Wood, 2);
    Frames();
    ASSERT_EQ(panel->GetItemViews().size(), 2u);
    EXPECT_EQ(panel->GetItemViews()[1], panel->ViewOf(ItemType::Stone));  // a new kind goes at the end
    EXPECT_EQ(Label(wood), "5");
    EXPECT_EQ(wood->count(), 5);

    panel->SetInventory(player);  // the same store: nothing happens
    // Comparing pointers shows that the tile was kept, not destroyed and built again with the same
    // content.
    EXPECT_EQ(panel->ViewOf(ItemType::Wood), wood);

    // Takes the whole stack of 5, so the kind leaves the store. The frame after it lets the tile's
    // object leave the scene before Find looks for it.
    player->RemoveItem(ItemType::Wood, 5);
    Frames();
    EXPECT_EQ(panel->ViewOf(ItemType::Wood), nullptr);
    EXPECT_EQ(panel->GetItemViews().size(), 1u);
    EXPECT_EQ(engine.Find("WoodTile"), nullptr);

    // The axe is in the box before the panel is attached, so its tile has to come from reading the
    // store's contents, not from a change reported later.
    box->AddItem(ItemType::Axe, 1);
    panel->SetInventory(box);
    Frames();
    // The stone was still held by the player, so its tile goes only because the store was changed.
    EXPECT_EQ(engine.Find("StoneTile"), nullptr);
    ASSERT_EQ(panel->GetItemViews().size(), 1u);
    EXPECT_EQ(panel->GetItemViews()[0]->itemType, ItemType::Axe);
    player->AddItem(ItemType::Stone, 1);  // the old store is no longer listened to
    EXPECT_EQ(panel->ViewOf(ItemType::Stone), nullptr);
}

TEST_F(InventoryPanelTest, DraggingAStackOntoTheOtherSideOfTheBoxScreenMovesIt) {
    InventoryPanel* boxPanel = Panel("BoxPanel", {300, 360});
    InventoryPanel* playerPanel = Panel("PlayerSide", {900, 360});
    // Each owner component sits on its panel's object and stands between the panel and a store. A
    // drop goes through these owners, so both sides must exist before anything is dragged.
    auto* boxPack = boxPanel->GetSceneObject().AddComponent<inventory_ui::Box_pack>();
    boxPack->inventoryPanel = boxPanel;
    auto* side = playerPanel->GetSceneObject().AddComponent<inventory_ui::InventoryBackpackBox>();
    // Only the link to the box side is set by hand. The panel and the player's store are not
    // assigned here, and the tiles checked on the player's side show that the component has them
    // after the frame below.
    side->boxPack = boxPack;
    Frames();
    boxPanel->SetInventory(box);

    // The two counts are what the stores hold after the release. They add up to 6 in each case, so
    // no stone is lost or doubled.
    struct Case {
        const char* what;
        glm::vec2 release;
        int boxStone, playerStone;
    };
    // With panels covering x 150 to 450 and 750 to 1050, the first point is between and beyond
    // them, the second is inside the source panel away from its centre, and the third is the
    // middle of the target.
    const Case cases[] = {
        {"off every panel", {640, 680}, 5, 1},
        {"back onto its own panel", {300, 300}, 5, 1},
        {"onto the player's side", {900, 360}, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both stores are emptied and refilled, so each case starts from 5 and 1 whatever the case
        // before it moved.
        box->Clear();
        player->Clear();
        box->AddItem(ItemType::Stone, 5);
        player->AddItem(ItemType::Stone, 1);
        Frames(2);  // the old tiles are gone at the end of the first
        InventoryItemView* tile = boxPanel->ViewOf(ItemType::Stone);
        ASSERT_NE(tile, nullptr);
        // The tile's place in the grid, read after the layout has run and before the drag disturbs
        // it.
        const glm::vec2 home = Centre(tile);
        const glm::vec4 colour = playerPanel->highlightImage->color;
        Drag(tile, c.release);
        Frames();
        EXPECT_EQ(box->GetItemsCount(ItemType::Stone), c.boxStone);
        EXPECT_EQ(player->GetItemsCount(ItemType::Stone), c.playerStone);
        EXPECT_EQ(playerPanel->highlightImage->color, colour);
        // The dragged tile is held in a static member shared by all panels. It has to be null
        // after every release, also one that hits no panel, or the next drag would start with a
        // stale tile.
        EXPECT_EQ(InventoryItemView::itemBeingDragged, nullptr);
        if (c.boxStone > 0) {
            // A refused drop keeps the very same tile, which must be back in its cell and back
            // under its panel.
            ASSERT_EQ(boxPanel->ViewOf(ItemType::Stone), tile);
            EXPECT_EQ(Centre(tile), home);  // back in its cell
            EXPECT_EQ(tile->GetTransform().Parent(), &boxPanel->GetTransform());
        } else {
            EXPECT_EQ(boxPanel->ViewOf(ItemType::Stone), nullptr);
        }
        // The target's label follows its store in each case: 1 when nothing moved, 6 after the
        // transfer.
        EXPECT_EQ(Label(playerPanel->ViewOf(ItemType::Stone)), std::to_string(c.playerStone));
    }

    // A tap takes the whole stack the other way; gathering empties the box.
    box->AddItem(ItemType::Wood, 2);
    Frames();
    Tap(boxPanel->ViewOf(ItemType::Wood));
    EXPECT_EQ(player->GetItemsCount(ItemType::Wood), 2);
    EXPECT_FALSE(box->HasItem(ItemType::Wood));
    box->AddItem(ItemType::Wood, 1);
    box->AddItem(ItemType::Stone, 4);
    // Starting from 2 wood and 6 stone, the player gains 1 and 4, which gives the 3 and 10 below.
    // The call is direct and the counts are read without a frame, so the move has to be finished
    // when it returns.
    side->GatherAllitem();
    EXPECT_EQ(player->GetItemsCount(ItemType::Wood), 3);
    EXPECT_EQ(player->GetItemsCount(ItemType::Stone), 10);
    EXPECT_TRUE(box->GetItemsWithCount().empty());
}

TEST_F(InventoryPanelTest, TheInventoryButtonOpensTheBackpackWhereATapEatsFood) {
    // The object that is shown and hidden. The panel is placed under it, so hiding this object
    // takes the panel along.
    engine::SceneObject* screen = engine.CreateObject("InventoryPanel");
    screen->GetTransform().SetParent(&canvas->GetTransform(), false);
    InventoryPanel* panel = Panel("Backpack", {640, 360});
    panel->GetTransform().SetParent(&screen->GetTransform(), false);
    screen->AddComponent<inventory_ui::InventoryBackpack>()->inventoryPanel = panel;
    engine.CreateObject("InventoryControl")->AddComponent<inventory_ui::InventoryScreen>();
    // Names the object that the Inventory button is to open and close.
    gc->inventorypanel = screen;
    rig.Rewire();  // the panels' owners were made after the start
    // The screen runs two frames while active before it is hidden, so its components have been
    // through a frame when the food arrives.
    Frames(2);
    screen->SetActive(false);
    // Added while the screen is hidden. Finding the tile after opening shows that the panel
    // catches up with changes made while it was inactive.
    player->AddItem(ItemType::FriedMeat, 2);

    // The same tap opens the screen here and closes it at the end, pausing and resuming the game
    // with it.
    engine::Input::Get().QueueButtonTap("Inventory");
    Frames(2);
    ASSERT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(vitals->gameState(), records::GameState::Pause);
    vitals->fulnessCurrent = 50.0f;  // paused: the vitals stand still

    Tap(panel->ViewOf(ItemType::FriedMeat));
    EXPECT_FLOAT_EQ(vitals->fulnessCurrent, 65.0f);
    EXPECT_EQ(Label(panel->ViewOf(ItemType::FriedMeat)), "1");
    // The tile is looked up again for the second meal. This tap uses up the stack, and the extra
    // frame after it lets the tile go.
    Tap(panel->ViewOf(ItemType::FriedMeat));
    Frames();
    EXPECT_FLOAT_EQ(vitals->fulnessCurrent, 80.0f);
    EXPECT_EQ(panel->ViewOf(ItemType::FriedMeat), nullptr);  // the last one eaten: its tile goes

    engine::Input::Get().QueueButtonTap("Inventory");
    Frames(2);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_EQ(vitals->gameState(), records::GameState::Play);
}

TEST_F(InventoryPanelTest, TheHotBarTakesFourUsableKindsFromTheBackpackAndFollowsThePlayersCounts) {
    InventoryPanel* backpackPanel = Panel("Backpack", {300, 360});
    InventoryPanel* hotPanel = Panel("HotBar", {900, 360});
    // A second source panel, there to show that the bar looks at where a tile comes from.
    InventoryPanel* boxPanel = Panel("BoxPanel", {640, 100});
    backpackPanel->GetSceneObject().AddComponent<inventory_ui::InventoryBackpack>()->inventoryPanel = backpackPanel;
    auto* hot = hotPanel->GetSceneObject().AddComponent<inventory_ui::InventoryHotPanel>();
    hot->inventoryPanel = hotPanel;
    rig.Rewire();  // the panels' owners were made after the start
    boxPanel->SetInventory(box);
    for (ItemType t : {ItemType::Wood, ItemType::Axe, ItemType::Knife, ItemType::Sword, ItemType::FriedMeat,
                       ItemType::Bow}) {
        player->AddItem(t, t == ItemType::FriedMeat ? 3 : 1);
    }
    // The player holds a bow too, so the refused drop from the box differs from the accepted one
    // later only in its source.
    box->AddItem(ItemType::Bow, 1);
    Frames(2);
    // The bar's store is not assigned by the test. It has to be there once the panel's owner has
    // run, and everything below reads it.
    records::Inventory* bar = hot->inventory.Get();
    ASSERT_NE(bar, nullptr);
    // Calls the panel's Drop directly, leaving the touch path to the drag tests. It dereferences
    // the tile, so the kind must already have one in the source panel.
    auto dropFrom = [&](InventoryPanel* from, ItemType t) { hotPanel->Drop(*from->ViewOf(t)); };

    dropFrom(backpackPanel, ItemType::Wood);  // cannot be used
    dropFrom(boxPanel, ItemType::Bow);        // not from the backpack
    EXPECT_TRUE(bar->GetItems().empty());
    // The axe comes twice. The second drop adds no fifth entry and does not move it, as the
    // expected order still begins with the axe.
    for (ItemType t : {ItemType::Axe, ItemType::Knife, ItemType::FriedMeat, ItemType::Sword, ItemType::Axe}) {
        dropFrom(backpackPanel, t);
    }
    EXPECT_EQ(bar->GetItems(), (std::vector{ItemType::Axe, ItemType::Knife, ItemType::FriedMeat, ItemType::Sword}));
    // The bar shows the player's whole count of 3, although one tile was dropped.
    EXPECT_EQ(bar->GetItemsCount(ItemType::FriedMeat), 3);
    dropFrom(backpackPanel, ItemType::Bow);  // the longest there makes room
    EXPECT_EQ(bar->GetItems(), (std::vector{ItemType::Knife, ItemType::FriedMeat, ItemType::Sword, ItemType::Bow}));

    player->AddItem(ItemType::FriedMeat, 2);
    player->AddItem(ItemType::Stone, 4);
    // 3 held plus 2 new makes 5, and the bar has it at once, without a frame. Stone was never
    // dropped on the bar, so its arrival in the backpack adds nothing there.
    EXPECT_EQ(bar->GetItemsCount(ItemType::FriedMeat), 5);
    EXPECT_FALSE(bar->HasItem(ItemType::Stone));
    Frames();
    EXPECT_EQ(Label(hotPanel->ViewOf(ItemType::FriedMeat)), "5");
    // The last knife leaves the player, so the bar drops the kind, and its tile follows after the
    // frame.
    player->RemoveItem(ItemType::Knife, 1);
    Frames();
    EXPECT_FALSE(bar->HasItem(ItemType::Knife));
    EXPECT_EQ(hotPanel->ViewOf(ItemType::Knife), nullptr);
}

TEST_F(InventoryPanelTest, DraggingAnEquippableKindOntoTheEquipmentSlotEquipsOneOfIt) {
    InventoryPanel* backpackPanel = Panel("Backpack", {300, 360});
    InventoryPanel* slotPanel = Panel("Equipped", {900, 360});
    backpackPanel->GetSceneObject().AddComponent<inventory_ui::InventoryBackpack>()->inventoryPanel = backpackPanel;
    auto* equipped = slotPanel->GetSceneObject().AddComponent<inventory_ui::InventoryEquipped>();
    equipped->inventoryPanel = slotPanel;
    rig.Rewire();  // the slot the item actions equip into
    player->AddItem(ItemType::Wood, 2);
    player->AddItem(ItemType::Axe, 1);
    player->AddItem(ItemType::Knife, 3);
    Frames(2);
    // The wood lies between the two equippable kinds, so a refused drop happens while the slot is
    // occupied and an accepted one has to work right after it.
    for (ItemType t : {ItemType::Axe, ItemType::Wood, ItemType::Knife}) {
        // The tile is looked up for each drag, and the target is the middle of the slot panel.
        Drag(backpackPanel->ViewOf(t), {900, 360});
        Frames();
    }
    // Wood cannot be held: the knife replaced the axe, one unit of it.
    EXPECT_EQ(equipped->Inventory()->GetItemsWithCount(), (std::vector{records::InventoryItem{ItemType::Knife, 1}}));
    EXPECT_EQ(player->GetItemsCount(ItemType::Knife), 3);  // it stays in the backpack too
    // A single tile, so the axe's tile went when the knife took its place.
    ASSERT_EQ(slotPanel->GetItemViews().size(), 1u);
    EXPECT_EQ(Label(slotPanel->ViewOf(ItemType::Knife)), "1");
}

TEST_F(InventoryPanelTest, TileLabelsNameTheKindOrFallBackToTheCatalogueThenTheAuthoredText) {
    // The catalogue name is what the tile's stats carry, and the last field is what the label must
    // read after a frame.
    struct Case {
        ItemType type;
        const char* catalogueName;
        const char* expected;
    };
    // Club, Bottle and CarrotSeed show a name of their own even though the catalogue offers
    // another, and Fists show nothing. Coconut falls back to the catalogue name. Carrot has
    // neither, so the authored text stays, while BTableB needs no catalogue name.
    const Case cases[] = {
        {ItemType::Fists, "Fists", ""},          {ItemType::Club, "Stone axe", "Stone Axe"},
        {ItemType::Bottle, "Bottle", "Water"},   {ItemType::CarrotSeed, "Carrot seeds", "Carrot"},
        {ItemType::Carrot, "", "authored"},      {ItemType::Coconut, "Coconut", "Coconut"},
        {ItemType::BTableB, "", "WorkShop"},
    };
    for (auto [type, catalogueName, expected] : cases) {
        SCOPED_TRACE(records::ItemTypeName(type));
        engine::SceneObject* tile = engine.CreateObject("Tile");
        // Built while inactive, so the label component first runs when the kind, the name and its
        // link to the view are all set.
        tile->SetActive(false);
        auto* view = tile->AddComponent<InventoryItemView>();
        view->itemType = type;
        view->itemStats.itemName = catalogueName;
        engine::SceneObject* label = engine.CreateObject("Label");
        label->GetTransform().SetParent(&tile->GetTransform());
        // A marker text: it survives only where the component finds nothing to write.
        label->AddComponent<ui::Text>()->text = "authored";
        label->AddComponent<inventory_ui::InventoryItemNameRes>()->inv = view;
        tile->SetActive(true);
        Frames();
        EXPECT_EQ(label->GetComponent<ui::Text>()->text, expected);
    }
}

TEST_F(InventoryPanelTest, ALooseObjectMovesIntoAnEmptySlotOnlyAndOtherwiseGoesBack) {
    auto slot = [&](const std::string& name, glm::vec2 pos) {
        InventoryPanel* p = Panel(name, pos);  // only its rectangle and image are used
        // The panel component is switched off, so a drop on this rectangle is answered by the
        // InventorySlot added below.
        p->SetEnabled(false);
        p->GetSceneObject().AddComponent<inventory_ui::InventorySlot>();
        return &p->GetSceneObject();
    };
    engine::SceneObject* home = slot("Home", {200, 360});
    engine::SceneObject* empty = slot("Empty", {640, 360});
    engine::SceneObject* full = slot("Full", {1080, 360});
    auto item = [&](const std::string& name, engine::SceneObject* in) {
        engine::SceneObject* o = engine::Engine::Get().Instantiate(engine::Template::FromJson(kTile, name), &in->GetTransform());
        o->name = name;
        // The tile's own drag handling is switched off as well, so the InventoryDragHandler alone
        // moves the object.
        o->GetComponent<InventoryItemView>()->SetEnabled(false);
        o->AddComponent<inventory_ui::InventoryDragHandler>();
        return o;
    };
    engine::SceneObject* rock = item("Rock", home);
    item("Shell", full);
    Frames(2);

    struct Case {
        const char* what;
        glm::vec2 release;
        // The slot that must be the object's parent after the release.
        engine::SceneObject* endsIn;
    };
    // The two refusals come first and leave the rock at home, so each case starts from there. The
    // one accepted move comes last. The point {640, 650} lies below or above every slot, as they
    // all span y 210 to 510.
    const Case cases[] = {
        {"onto an occupied slot", {1080, 360}, home},
        {"onto no slot", {640, 650}, home},
        {"onto an empty slot", {640, 360}, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept with all three coordinates for the exact comparison below, while the touches use
        // only x and y.
        const glm::vec3 start = rock->GetTransform().Position();
        const glm::vec2 from(start);
        Touch(engine::TouchPhase::Began, from);
        for (int i = 1; i <= 4; ++i) Touch(engine::TouchPhase::Moved, from + (c.release - from) * (i / 4.0f));
        Touch(engine::TouchPhase::Ended, c.release);
        EXPECT_EQ(rock->GetTransform().Parent(), &c.endsIn->GetTransform());
        if (c.endsIn == home) {
            // Checked only for a refused move, since an accepted one takes the rock to another
            // place.
            EXPECT_EQ(rock->GetTransform().Position(), start);
        }
        EXPECT_EQ(inventory_ui::InventoryDragHandler::itemBeingDragged.Get(), nullptr);
        // Must be true again after each release, or the next touch could not hit the rock.
        EXPECT_TRUE(rock->GetComponent<ui::CanvasGroup>()->blocksRaycasts);
    }
    // The full slot still holds just the shell, so the refused rock was not left in it.
    EXPECT_EQ(full->GetTransform().ChildCount(), 1);
}

}  // namespace
