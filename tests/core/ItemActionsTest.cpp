// The game controller's item actions: looting with its journal line, crafting,
// eating, using by using type, cooking and handing a piece to the placer.
#include "core/ItemActions.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "records/Inventory.h"
#include "records/ItemActionLinks.h"
#include "records/ItemsSetup.h"
#include "records/CraftingRecipe.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"
#include "records/JournalLine.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using records::InventoryItem;
using records::ItemType;
using records::ItemUsingType;

namespace {

// Drives the item actions against real inventories, vitals and physics, with fakes in place of the
// weapon rack, the equipment slot and the building placer. The fakes keep what they were called
// with, and the tests read that back beside the player's store, the journal and the log counts.
// The fixture builds the scene, starts the rig, provides two of the fakes as services and runs one
// frame, which grants and equips the fists. After that, Hold sets the player's store, an action is
// called and the outcome is compared.
class FakeWeapons : public engine::Component, public records::WeaponSwitch {
public:
    std::vector<ItemType> changes;
    int closes = 0;
    void ChangeWeaponTo(ItemType type) override { changes.push_back(type); }
    void CloseInventory() override { ++closes; }
};

// The fixture adds an Inventory to this same scene object and points store at it, so a test can
// see what equipping left in the slot.
class FakeSlot : public engine::Component, public records::EquipmentSlot {
public:
    engine::Ref<records::Inventory> store;
    records::Inventory* EquippedStore() override { return store.Get(); }
};

// Keeps the address of the copy it is handed, so the placing test can read that object's transform
// after the action has finished.
class FakePlacer : public engine::Component, public records::BuildingPlacer {
public:
    std::vector<glm::vec3> lookTakenAt;  // where each copy stood when the ghost took its look
    engine::SceneObject* held = nullptr;
    ItemType heldKind = ItemType::Fists;
    // The position is stored by value at this moment: the same copy stands at y = -1000 once the
    // action is done, and its transform no longer shows where the look was taken.
    void UpdateObj2(engine::SceneObject& copy) override { lookTakenAt.push_back(copy.GetTransform().Position()); }
    void HoldForPlacing(engine::SceneObject& copy, ItemType kind) override {
        held = &copy;
        heldKind = kind;
    }
    // Turns true with the first HoldForPlacing and stays so, since nothing here sets held back to
    // null.
    bool TakesPointer() const override { return held != nullptr; }
};

constexpr auto Item = testing_support::ItemRecord;

engine::AudioClip Clip(const char* kind, float seconds) {
    engine::ClipRecipe recipe;
    recipe.generate = kind;
    recipe.seconds = seconds;
    return engine::AudioClip::Generate(recipe);
}

class ItemActionsTest : public ::testing::Test {
protected:
    // The order matters. Components and records are in place before rig.Start(), and the fake rack
    // and slot are provided after it but before the first frame. That frame equips the fists
    // through them, so providing them later would leave changes and the slot's store empty.
    ItemActionsTest() {
        // The writer captures this fixture and keeps only the text of each line; the flag and the
        // sprite are ignored.
        records::JournalLine::SetWriter([this](const std::string& text, bool, const engine::Sprite&) { journal.push_back(text); });

        engine::SceneObject* ground = engine.CreateObject("Ground");
        ground->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};  // top at y = 0.5

        body = &rig.Body();
        rig.AddToBody<engine::BoxCollider>();  // the ray down must pass the player's own body
        weapons = rig.AddToBody<FakeWeapons>();
        // Found under the services' own name for it, so it must exist before Start, while the rack
        // and the slot are provided by hand afterwards.
        placer = rig.AddNamed(services::names::kPlacer).AddComponent<FakePlacer>();
        slot = engine.CreateObject("EquipmentSlot")->AddComponent<FakeSlot>();
        slot->store.Reset(slot->GetSceneObject().AddComponent<records::Inventory>());

        gc = rig.Add<core::GameController>();
        rig.Add<core::GamePause>();
        actions = rig.Add<core::ItemActions>();
        vitals = rig.Add<survival::PlayerData>();
        auto* setup = rig.Add<records::ItemsSetup>();
        setup->weapons = {Item(ItemType::Fists, "Fists", ItemUsingType::Equip),
                          Item(ItemType::Axe, "Stone axe", ItemUsingType::Equip),
                          Item(ItemType::Knife, "Iron knife", ItemUsingType::Equip)};
        records::FoodStats meat;
        // Assigns only the ItemStats part of the food record; the food amounts are separate
        // members and are set on their own below.
        static_cast<records::ItemStats&>(meat) = Item(ItemType::Meat, "Raw meat", ItemUsingType::Eat);
        // Five different amounts, two of them negative, so that a swapped pair or a lost sign
        // shows up in the eating test.
        meat.healingAmount = -10, meat.energyAmount = 4, meat.fulnessAmount = 15, meat.oxygenAmount = -3,
        meat.waterAmount = 7;
        records::FoodStats fried;
        static_cast<records::ItemStats&>(fried) = Item(ItemType::FriedMeat, "Fried meat", ItemUsingType::Eat);
        setup->foods = {meat, fried};
        records::ItemStats wall = Item(ItemType::BWall, "Wooden wall", ItemUsingType::Use);
        wall.itemTemplate = engine::Template::FromJson({{"name", "BWall"}, {"rotation", {0, 90, 0}}}, "BWall");
        // Iron has no record in any of the three lists, and the looting test relies on that.
        setup->others = {Item(ItemType::Wood, "Wood", ItemUsingType::None),
                         Item(ItemType::Stone, "Stone", ItemUsingType::None),
                         Item(ItemType::CornSeed, "Corn seeds", ItemUsingType::None), wall};
        actions->sndEat.Reset(rig.Add<engine::AudioSource>());
        actions->sndEat->clip = Clip("click", 0.2f);
        actions->sndFry.Reset(engine.CreateObject("sndFry")->AddComponent<engine::AudioSource>());
        actions->sndFry->clip = Clip("noise", 0.5f);
        rig.Start();
        // The weapon rack and the equipment slot are this test's stand-ins.
        rig.Services().Provide<records::WeaponSwitch>(weapons);
        rig.Services().Provide<records::EquipmentSlot>(slot);
        engine.Frame(1.0 / 60.0);  // the first frame: fists, granted and equipped

        body->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});  // facing +z
        engine::Physics::SyncTransforms();
    }
    // The writer holds a pointer to this fixture, so it has to go before the journal it appends to
    // is destroyed.
    ~ItemActionsTest() override { records::JournalLine::SetWriter(nullptr); }

    // Dereferences the registered player's store without a check, so it may be called only once
    // rig.Start() has registered one.
    records::Inventory& Store() { return *records::Inventory::PlayerInventory(); }
    // The player holds fists and exactly these; the journal starts empty.
    void Hold(const std::vector<InventoryItem>& items) {
        // Clearing first and adding the fists next puts them at the head of every expected list,
        // with the items following in the order given. Counts must be at least 1, because AddItem
        // refuses anything lower and logs an error; cases that hold nothing pass an empty list
        // instead.
        Store().Clear();
        Store().AddItem(ItemType::Fists, 1);
        for (const InventoryItem& i : items) Store().AddItem(i.itemType, i.count);
        journal.clear();
    }
    std::vector<InventoryItem> Held() { return Store().GetItemsWithCount(); }

    // Members are built in this order and destroyed in reverse: the log is quiet before the engine
    // exists and until it is gone, and the rig, which is given the engine, goes before it.
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    std::vector<std::string> journal;
    engine::SceneObject* body = nullptr;
    FakeWeapons* weapons = nullptr;
    FakePlacer* placer = nullptr;
    FakeSlot* slot = nullptr;
    survival::PlayerData* vitals = nullptr;
    core::GameController* gc = nullptr;
    core::ItemActions* actions = nullptr;
};

// The constructor has already run the frame, so this test only looks at what it left: one fist
// entry in the player's store, one weapon change, and one fist entry in the slot's own store.
TEST_F(ItemActionsTest, FirstFrameGrantsAndEquipsFistsWithoutAJournalLine) {
    EXPECT_EQ(Held(), (std::vector<InventoryItem>{{ItemType::Fists, 1}}));
    EXPECT_EQ(journal, (std::vector<std::string>{})) << "nothing was picked up";
    EXPECT_EQ(weapons->changes, (std::vector<ItemType>{ItemType::Fists}));
    EXPECT_EQ(slot->store->GetItemsWithCount(), (std::vector<InventoryItem>{{ItemType::Fists, 1}}));
}

TEST_F(ItemActionsTest, EveryGrantWritesOneJournalLineWithTheDisplayName) {
    // heldAfter and line are separate because the journal reports the count asked for, while the
    // store decides what is kept: looting 3 fists writes "3 Fists" but leaves 1.
    struct Case {
        ItemType kind;
        int count;
        int heldAfter;
        const char* line;
        int errors;
    };
    const Case cases[] = {
        {ItemType::Wood, 5, 5, "You picked up 5 Wood", 0},
        {ItemType::Fists, 3, 1, "You picked up 3 Fists", 0},   // fists stay one
        {ItemType::Meat, 0, 0, "You picked up Raw meat", 1},  // the store refuses, the line is still written
        {ItemType::Iron, 2, 2, "You picked up 2 Iron", 1},     // no record: the kind's own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(records::ItemTypeName(c.kind));
        Hold({});
        // Reset after Hold, so that the error count below belongs to LootTheItem alone.
        engine::Log::ResetCounts();
        actions->LootTheItem(c.kind, c.count);
        // A missing record does not stop the grant: both units of iron arrive, and the one error
        // comes with the fallback to the kind's name.
        EXPECT_EQ(Store().GetItemsCount(c.kind), c.heldAfter);
        EXPECT_EQ(journal, (std::vector<std::string>{c.line}));
        EXPECT_EQ(log.Errors(), c.errors);
    }
}

TEST_F(ItemActionsTest, CraftingTakesTheIngredientsAndGrantsOneResultOnlyWhenAllAreThere) {
    // Two kinds of ingredient in different amounts, so a case can fall short of one or of both.
    const records::CraftingRecipe axe{records::RecipeList::Weapons, ItemType::Axe,
                                       {{ItemType::Wood, 2}, {ItemType::Stone, 1}}};
    struct Case {
        const char* name;
        std::vector<InventoryItem> held;
        bool crafted;
        std::vector<InventoryItem> after;
        const char* line;
    };
    // With 2 stone and 5 wood held, the recipe leaves 1 stone and 3 wood in their old places and
    // adds the axe at the end. With the exact amounts, both entries disappear and only the fists
    // stand before the axe.
    const Case cases[] = {
        {"exactly enough", {{ItemType::Wood, 2}, {ItemType::Stone, 1}}, true, {{ItemType::Fists, 1}, {ItemType::Axe, 1}},
         "You made a Stone axe"},
        {"more than enough", {{ItemType::Stone, 2}, {ItemType::Wood, 5}}, true,
         {{ItemType::Fists, 1}, {ItemType::Stone, 1}, {ItemType::Wood, 3}, {ItemType::Axe, 1}}, "You made a Stone axe"},
        // Short of anything: nothing is taken, nothing given, and the journal says what is missing.
        {"one wood short", {{ItemType::Wood, 1}, {ItemType::Stone, 1}}, false,
         {{ItemType::Fists, 1}, {ItemType::Wood, 1}, {ItemType::Stone, 1}}, "Cannot craft Stone axe: missing 1 Wood"},
        {"nothing held", {}, false, {{ItemType::Fists, 1}}, "Cannot craft Stone axe: missing 2 Wood, 1 Stone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.held);
        // Asked before crafting, because a successful craft spends the ingredients and "exactly
        // enough" would then answer false. It must not write to the journal either, since a single
        // line is expected after both calls.
        EXPECT_EQ(axe.CanMake(Store()), c.crafted);
        EXPECT_EQ(actions->CraftItem(axe), c.crafted);
        EXPECT_EQ(Held(), c.after);
        EXPECT_EQ(journal, (std::vector<std::string>{c.line}));
    }
    // The knife's display name starts with a vowel, so its line needs "an" where the stone axe
    // took "a".
    Hold({{ItemType::Stone, 1}});
    EXPECT_TRUE(actions->CraftItem({records::RecipeList::Weapons, ItemType::Knife, {{ItemType::Stone, 1}}}));
    EXPECT_EQ(journal, (std::vector<std::string>{"You made an Iron knife"}));
}

TEST_F(ItemActionsTest, EatingHandsTheFiveAmountsToTheVitalsInOrder) {
    Hold({{ItemType::Meat, 1}, {ItemType::Wood, 1}});
    // With all five at 50, each result shows its own amount: 50 - 10 = 40 for health, 50 + 4 = 54
    // for energy, and so on. No frame runs before the checks, so the differences come from Eat
    // alone.
    vitals->healthCurrent = vitals->energyCurrent = vitals->fulnessCurrent = 50.0f;
    vitals->oxygenCurrent = vitals->waterCurrent = 50.0f;
    actions->Eat(ItemType::Meat);
    EXPECT_FLOAT_EQ(vitals->healthCurrent, 40.0f);
    EXPECT_FLOAT_EQ(vitals->energyCurrent, 54.0f);
    EXPECT_FLOAT_EQ(vitals->fulnessCurrent, 65.0f);
    EXPECT_FLOAT_EQ(vitals->oxygenCurrent, 47.0f);
    EXPECT_FLOAT_EQ(vitals->waterCurrent, 57.0f);
    EXPECT_TRUE(actions->sndEat->IsPlaying());
    // That was the last meat: its entry is gone, and nothing more can be eaten or consumed.
    EXPECT_EQ(Held(), (std::vector<InventoryItem>{{ItemType::Fists, 1}, {ItemType::Wood, 1}}));
    // An absent kind makes ConsumeItem return false, and the two Eat calls after it do nothing.
    // None of the three counts as an error, as the last check of the test shows.
    EXPECT_FALSE(actions->ConsumeItem(ItemType::Meat));
    actions->Eat(ItemType::Meat);
    actions->Eat(ItemType::Wood);  // not food: kept
    EXPECT_FLOAT_EQ(vitals->healthCurrent, 40.0f);
    EXPECT_FLOAT_EQ(vitals->fulnessCurrent, 65.0f);
    EXPECT_EQ(Held(), (std::vector<InventoryItem>{{ItemType::Fists, 1}, {ItemType::Wood, 1}}));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ItemActionsTest, UseActsOnTheUsingType) {
    // The expected outcome differs in nature from kind to kind, so each case brings its own check,
    // run after the shared checks of log and journal.
    struct Case {
        ItemType kind;
        int held;
        std::string error;  // the last logged line, when one is expected
        std::vector<std::string> journal;
        std::function<void()> check;
    };
    const Case cases[] = {
        {ItemType::Axe, 1, "", {}, [&] {
             // changes still holds the fists from the first frame, so only the last entry belongs
             // to this use.
             EXPECT_EQ(weapons->changes.back(), ItemType::Axe);
             // The axe replaces the fists that the first frame put in the slot; they are not kept
             // side by side.
             EXPECT_EQ(slot->store->GetItemsWithCount(), (std::vector<InventoryItem>{{ItemType::Axe, 1}}));
             EXPECT_EQ(Store().GetItemsCount(ItemType::Axe), 1);  // stays in the player's store
         }},
        {ItemType::Meat, 2, "", {}, [&] { EXPECT_EQ(Store().GetItemsCount(ItemType::Meat), 1); }},
        {ItemType::BWall, 1, "", {}, [&] {
             EXPECT_EQ(placer->heldKind, ItemType::BWall);
             EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 1);  // taken when the placing is confirmed
         }},
        // A kind with no use of its own is the player's tap, not a fault: the journal says why.
        {ItemType::Wood, 1, "", {"Wood is not used by itself: it goes into recipes"},
         [&] { EXPECT_EQ(Store().GetItemsCount(ItemType::Wood), 1); }},
        {ItemType::CornSeed, 2, "", {"Plant seeds by swinging at a plot"},
         [&] { EXPECT_EQ(Store().GetItemsCount(ItemType::CornSeed), 2); }},
        {ItemType::Stone, 0, "Player does not have Stone", {}, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(records::ItemTypeName(c.kind));
        // A count of 0 becomes an empty list, since the store would refuse to add zero of a kind
        // and log an error.
        Hold(c.held > 0 ? std::vector<InventoryItem>{{c.kind, c.held}} : std::vector<InventoryItem>{});
        engine::Log::ResetCounts();
        actions->Use(c.kind);
        // Exactly one error when the kind is not held. The kinds that have no use of their own
        // answer through the journal and must leave the error count at 0.
        EXPECT_EQ(log.Errors(), c.error.empty() ? 0 : 1);
        if (!c.error.empty()) {
            EXPECT_NE(engine::Log::LastLine().find(c.error), std::string::npos) << engine::Log::LastLine();
        }
        EXPECT_EQ(journal, c.journal);
        c.check();
    }
}

TEST_F(ItemActionsTest, CookingNeedsMeatAndAFire) {
    struct Case {
        bool canCook;
        int meat;
        int friedAfter;
        int meatAfter;
    };
    // The first case has both fire and meat and turns one of two meats into one fried meat. The
    // other two each lack one condition and must change nothing.
    const Case cases[] = {{true, 2, 1, 1}, {false, 2, 0, 2}, {true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "canCook " << c.canCook << ", meat " << c.meat);
        Hold(c.meat > 0 ? std::vector<InventoryItem>{{ItemType::Meat, c.meat}} : std::vector<InventoryItem>{});
        actions->canCook = c.canCook;
        // The cases share one source, and no time passes between them, so a sound started by the
        // first would still be playing when the second expects silence.
        actions->sndFry->Stop();
        // closes adds up over the cases, so each one compares against the value it started from.
        const int closes = weapons->closes;
        actions->Cook();
        const bool cooked = c.friedAfter > 0;
        EXPECT_EQ(Store().GetItemsCount(ItemType::FriedMeat), c.friedAfter);
        EXPECT_EQ(Store().GetItemsCount(ItemType::Meat), c.meatAfter);
        // A refused cooking writes nothing at all, unlike a refused craft, which names what is
        // missing.
        EXPECT_EQ(journal, cooked ? std::vector<std::string>{"You made Fried meat"} : std::vector<std::string>{});
        EXPECT_EQ(weapons->closes, closes + (cooked ? 1 : 0));
        EXPECT_EQ(actions->sndFry->IsPlaying(), cooked);
    }
}

TEST_F(ItemActionsTest, PlacingParksACopyFromTheSpotBelowThePlayerForThePlacer) {
    engine::SceneObject* button = engine.CreateObject("BtnCreator");
    // Starts at zero scale so that the change to full scale below can only come from placing.
    button->GetTransform().localScale = glm::vec3(0.0f);
    actions->btnCreator.Reset(button);
    Hold({{ItemType::BWall, 1}});

    actions->UseItem(static_cast<int>(ItemType::BWall));
    ASSERT_NE(placer->held, nullptr);
    const engine::Transform& copy = placer->held->GetTransform();
    // The ghost took its look one unit in front of the ground below the player.
    ASSERT_EQ(placer->lookTakenAt.size(), 1u);
    // The body stands at (0, 5, 0) and faces +z. The ray down meets the ground's top at y = 0.5,
    // and one unit forward gives (0, 0.5, 1).
    EXPECT_NEAR(placer->lookTakenAt[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(placer->lookTakenAt[0].y, 0.5f, 1e-4f);
    EXPECT_NEAR(placer->lookTakenAt[0].z, 1.0f, 1e-4f);
    // By now the copy has been moved far below the scene, while the look recorded earlier keeps
    // its old position.
    EXPECT_EQ(copy.Position(), glm::vec3(0.0f, -1000.0f, 0.0f));
    EXPECT_NEAR(copy.Euler().y, 90.0f, 1e-3f);  // the template's own rotation
    EXPECT_EQ(copy.localScale, glm::vec3(1.0f));
    EXPECT_EQ(button->GetTransform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(weapons->closes, 1);
    EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 1);

    // Above no ground nothing is placed; without a placer nothing is made.
    const int objects = engine.ObjectCount();
    // The ground is 20 wide and centred on the origin, so it ends at x = 10 and nothing lies below
    // x = 100.
    body->GetTransform().SetPosition({100.0f, 5.0f, 0.0f});
    engine::Physics::SyncTransforms();
    actions->UseItem(static_cast<int>(ItemType::BWall));
    // Has to be read before the placer is destroyed three lines on; the pointer must not be used
    // after that.
    EXPECT_EQ(placer->lookTakenAt.size(), 1u);
    body->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    engine::Physics::SyncTransforms();
    // No frame runs before the next use, so the placer has to be gone at once. Only the component
    // is removed; its object stays and still counts.
    engine.DestroyImmediate(placer);
    actions->UseItem(static_cast<int>(ItemType::BWall));
    // The count was taken after the first placing, so equality means that neither refused use left
    // a copy behind.
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
