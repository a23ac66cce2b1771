// Placing pieces on the lattice and the ring of saved buildings: the ghost's snap
// and yaw, what one build takes and records, the cases a placement is given up or
// replaced, the keys a save writes, what a load makes again, and a fire to cook at.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/SaveKeys.h"
#include "core/SavedGame.h"
#include "crafting/BuildSaver.h"
#include "crafting/ChangeObjectToTemplate.h"
#include "crafting/CookingFire.h"
#include "crafting/PlacedBed.h"
#include "crafting/Creator.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "inventory_ui/LootItem.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/JournalLine.h"
#include "services/ObjectNames.h"
#include "survival/Sleeping.h"
#include "world/IslandTrees.h"
#include "engine/app/Application.h"
#include "engine/render/RenderScale.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using records::InventoryItem;
using records::ItemType;
using records::ItemUsingType;

namespace {

// Tests building from the ghost on the lattice to the saved ring and back. The fixture sets up a
// small game in which using an item parks a copy at the placer, the creator shows where it would
// stand, and CreateObj puts it down and records it with the saver. The saver's ring is loaded on
// its eleventh frame, so tests that depend on saved buildings write their keys first, start the
// saver and then count frames. Further tests cover damaged saves, cooking fires, the placed bed
// and the utility that replaces trees.
constexpr auto Item = testing_support::ItemRecord;
constexpr float kStep = 5.44f;

// The key joins slot and field, so slot 2 with "t" gives bd2t. For a box's entries the tests
// append the index themselves: Key(2, "type") + "0" is bd2type0.
std::string Key(int slot, const char* field) { return core::save_keys::BuildingKey(slot, field); }

// A saved building of `kind` in `slot` at (x, 0.5, -4), turned 270 degrees.
void SaveSlot(int slot, const char* kind, float x = 0.0f) {
    engine::Prefs::SetString(Key(slot, "t"), kind);
    // All six numbers are written, because a building that lacks one of its place values is left
    // out by the load.
    const std::pair<const char*, float> place[] = {{"x", x},   {"y", 0.5f},   {"z", -4.0f},
                                                   {"a", 0.0f}, {"b", 270.0f}, {"c", 0.0f}};
    for (const auto& [field, value] : place) engine::Prefs::SetFloat(Key(slot, field), value);
}

// A game with a ground, a player, item records, a build button, a rotation slider and a placer.
// The saver is made but left inactive, so a test can fill the store before StartSaver.
class BuildingTest : public ::testing::Test {
protected:
    BuildingTest() {
        // Journal lines go to a writer that does nothing, since there is no journal panel here.
        // The writer is shared by the whole process, so the destructor takes it off again.
        records::JournalLine::SetWriter([](const std::string&, bool, const engine::Sprite&) {});

        engine::SceneObject* ground = engine.CreateObject("Ground");
        ground->AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};  // top at y = 0.5

        body = &rig.Body();
        target = engine.CreateObject("BuildTarget");

        auto* setup = rig.Add<records::ItemsSetup>();
        setup->weapons = {Item(ItemType::Fists, "Fists", ItemUsingType::Equip)};
        // The wall's box is 5.64 wide, the step of 5.44 plus 0.1 at either end, and 0.2 thick. Its
        // centre lies 2.72, half a step, from the cell's middle, so turning the piece moves the
        // wall to another edge of the same cell.
        records::ItemStats wall = Item(ItemType::BWall, "Wooden wall", ItemUsingType::Use);
        // Solid as the game's wall: a box on the cell's +z edge, a storey high.
        wall.itemTemplate = engine::Template::FromJson(
            {{"name", "BWall"},
             {"children",
              {{{"name", "Model"}, {"components", {{{"class", "MeshRenderer"}}}}},
               {{"name", "Solid0"},
                {"components", {{{"class", "BoxCollider"}, {"size", {5.64, 5.44, 0.2}}, {"center", {0, 2.72, 2.72}}}}}}}},
             {"components", {{{"class", "templatemesh"}, {"mesh", "@Model"}}}}},
            "BWall");
        // The loot component, set not to destroy its object, makes this a box with contents of its
        // own, which the saver stores beside the place.
        records::ItemStats box = Item(ItemType::BBox, "Storage box", ItemUsingType::Use);
        box.itemTemplate = engine::Template::FromJson(
            {{"name", "BBox"},
             {"components", {{{"class", "LootItem"}, {"doDestroyObject", false}, {"isFinite", false}}}}},
            "BBox");
        // A coconut has a world object too, but it is no building.
        records::ItemStats coconut = Item(ItemType::Coconut, "Coconut", ItemUsingType::Eat);
        coconut.itemTemplate = engine::Template::FromJson({{"name", "Coconut"}}, "Coconut");
        setup->others = {Item(ItemType::Wood, "Wood", ItemUsingType::None),
                         Item(ItemType::Stone, "Stone", ItemUsingType::None), wall, box, coconut};
        gc = rig.Add<core::GameController>();
        rig.Add<core::GamePause>();
        actions = rig.Add<core::ItemActions>();
        rig.Add<core::SavedGame>();

        engine::SceneObject* buttonObject = engine.CreateObject("BtnBuild");
        // The build button is hidden by a scale of zero and not by deactivating it, so the tests
        // read its scale to tell whether it is shown.
        buttonObject->GetTransform().localScale = glm::vec3(0.0f);
        engine::SceneObject* sliderObject = engine.CreateObject("Rotation");
        slider = sliderObject->AddComponent<engine::ui::Slider>();
        slider->maxValue = 360.0f;
        actions->btnCreator.Reset(buttonObject);
        actions->Slider.Reset(sliderObject);

        saverObject = engine.CreateObject("BuildSaver");
        // Kept inactive so that its start does not run before the test has chosen a ring length.
        saverObject->SetActive(false);
        saver = saverObject->AddComponent<crafting::BuildSaver>();

        // The placer's object is there for the wiring; its ghost takes the controls of the item actions.
        engine::SceneObject& ghost = rig.AddNamed(services::names::kPlacer);
        rig.Start();
        ghost.AddComponent<engine::MeshRenderer>();
        creator = ghost.AddComponent<crafting::Creator>();
        creator->target.Reset(&target->GetTransform());
        // The creator was added after the rig had started, so the wiring is run once more to take
        // it in.
        rig.Rewire();
        engine.Frame(1.0 / 60.0);

        body->GetTransform().SetPosition({0.0f, 1.5f, 0.0f});  // facing +z
        engine::Physics::SyncTransforms();
    }
    ~BuildingTest() override { records::JournalLine::SetWriter(nullptr); }

    // The saver with a ring of `length`, started as in a scene (its load runs on the 11th frame).
    void StartSaver(int length) {
        // The length has to be set before the object is activated, because the ring is made when
        // the saver starts.
        saver->ringLength = length;
        saverObject->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    records::Inventory& Store() { return rig.Store(); }
    void Use(ItemType kind) { actions->UseItem(static_cast<int>(kind)); }
    // The kinds in slot order. A slot without a building reads as Fists, so a ring of empty slots
    // is a row of Fists.
    std::vector<ItemType> RingKinds() const {
        std::vector<ItemType> kinds;
        for (const crafting::Build& b : saver->builds) kinds.push_back(b.it);
        return kinds;
    }

    // The rig is built from the engine, so the engine must be declared before it, and both are
    // destroyed before the log that counts their messages.
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    core::GameController* gc = nullptr;
    core::ItemActions* actions = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* saverObject = nullptr;
    engine::ui::Slider* slider = nullptr;
    crafting::BuildSaver* saver = nullptr;
    crafting::Creator* creator = nullptr;
};

TEST(CreatorLattice, HalvesGoToTheEvenNeighbour) {
    const struct {
        // Exact halves go to the even side, so 2.5 becomes 2 where common rounding gives 3. The
        // values beside the halves, such as 1.4 and -0.51, go to the nearest number as usual.
        float v, rounded;
    } cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {-3.5f, -4.0f}, {0.5f, 0.0f}, {1.4f, 1.0f}, {1.6f, 2.0f}, {-0.51f, -1.0f}};
    for (const auto& c : cases) EXPECT_EQ(crafting::Creator::RoundHalfEven(c.v), c.rounded) << c.v;
}

TEST_F(BuildingTest, TheGhostStandsOnTheLatticeAroundTheTarget) {
    StartSaver(8);
    const struct {
        glm::vec3 target, ghost;
    } cases[] = {
        {{7.0f, 1.0f, -2.8f}, {5.44f, 0.0f, -5.44f}},
        // Exactly 2.5 and 3.5 steps: the even neighbours, 2 and 4.
        {{2.5f * kStep, 3.5f * kStep, -2.5f * kStep}, {2.0f * kStep, 4.0f * kStep, -2.0f * kStep}},
    };
    for (const auto& c : cases) {
        target->GetTransform().SetPosition(c.target);
        Frames(1);
        const glm::vec3 p = creator->GetTransform().Position();
        EXPECT_NEAR(p.x, c.ghost.x, 1e-4f);
        EXPECT_NEAR(p.y, c.ghost.y, 1e-4f);
        EXPECT_NEAR(p.z, c.ghost.z, 1e-4f);
    }
    EXPECT_FLOAT_EQ(creator->GridStep(), kStep);
}

TEST_F(BuildingTest, EachBuildTakesOneAndRecordsThePieceWithTheSlidersYaw) {
    StartSaver(8);
    Frames(11);  // nothing saved: the load makes nothing
    EXPECT_EQ(saver->currentNum, 0);
    // Two walls: one for the first build and one for the attempts in the same cell after it.
    Store().AddItem(ItemType::BWall, 2);
    target->GetTransform().SetPosition({7.0f, 1.0f, -2.8f});

    Use(ItemType::BWall);
    ASSERT_TRUE(creator->Waiting());
    EXPECT_EQ(creator->objtype, ItemType::BWall);
    EXPECT_EQ(actions->btnCreator->GetTransform().localScale, glm::vec3(1.0f));
    slider->value = 90.0f;
    Frames(1);
    EXPECT_NEAR(creator->GetTransform().Euler().y, 90.0f, 1e-3f);
    EXPECT_EQ(creator->GetTransform().localScale, glm::vec3(1.0f));  // visible while the piece waits
    // The parked copy itself becomes the building, so the pointer is taken before CreateObj lets
    // go of it and compared with the ring's record afterwards.
    engine::SceneObject* piece = creator->obj.Get();
    creator->CreateObj();

    EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 1);
    EXPECT_NEAR(piece->GetTransform().Euler().y, 90.0f, 1e-3f);
    EXPECT_NEAR(piece->GetTransform().Position().x, 5.44f, 1e-4f);
    EXPECT_EQ(creator->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(actions->btnCreator->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(creator->objtype, ItemType::Fists);
    ASSERT_EQ(saver->currentNum, 1);  // a fresh game's first placement goes to slot 1
    const crafting::Build& b = saver->builds[1];
    EXPECT_EQ(b.it, ItemType::BWall);
    EXPECT_NEAR(b.x, 5.44f, 1e-4f);
    EXPECT_NEAR(b.z, -5.44f, 1e-4f);
    EXPECT_NEAR(b.b, 90.0f, 1e-3f);
    EXPECT_EQ(b.G_O.Get(), piece);

    // The same piece where one stands already: a red ghost, and the button places nothing.
    Use(ItemType::BWall);
    Frames(1);
    EXPECT_EQ(creator->Tint(), creator->cannotPlaceColor);
    // A refused build changes nothing: the item is still in the store and the copy still waits, so
    // the player can turn it and try again.
    creator->CreateObj();
    EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 1);
    EXPECT_TRUE(creator->Waiting());

    // The turn key adds a quarter (the ghost turns green); the build key places, as the button does.
    engine::Input::Get().QueueButtonTap("Turn");
    Frames(1);
    // The slider stood at 90 and a quarter makes 180. The wall now stands on the opposite edge of
    // the cell, so it no longer coincides with the first one.
    EXPECT_FLOAT_EQ(slider->value, 180.0f);
    EXPECT_EQ(creator->Tint(), creator->canPlaceColor);
    engine::Input::Get().QueueButtonTap("Build");
    Frames(1);
    EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 0);
    EXPECT_EQ(saver->currentNum, 2);
    EXPECT_NEAR(saver->builds[2].b, 180.0f, 1e-3f);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BuildingTest, TheGhostIsRedWhereTheWallWouldStandInATrunkAndGreenBesideIt) {
    StartSaver(8);
    Frames(11);
    Store().AddItem(ItemType::BWall, 1);
    target->GetTransform().SetPosition({7.0f, 1.0f, -2.8f});  // the cell at (5.44, 0, -5.44)
    engine::SceneObject* trunk = engine.CreateObject("Palm");
    auto* capsule = trunk->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 6.5f;
    // Half of the height, so the capsule stands on its object's position, from y = 0 up to 6.5.
    capsule->center = {0.0f, 3.25f, 0.0f};
    Use(ItemType::BWall);
    ASSERT_TRUE(creator->Waiting());

    // The wall stands on the cell's +z edge (z = -2.72, x from 2.62 to 8.26); turned a quarter, on its +x edge.
    const struct {
        // The wall is 0.2 thick and its near face is at z = -2.82. A trunk at z = -3.22 with
        // radius 0.3 reaches -2.92 and misses it by 0.1; one at x = 8.7 reaches down to 8.4, past
        // the end at 8.26. The last case repeats the first place with another tag and fits, so the
        // tag decides and not the collider alone.
        const char* what;
        glm::vec3 trunkAt;
        const char* tag;
        float yaw;
        bool fits;
    } cases[] = {
        {"a trunk in the wall", {5.44f, 0.0f, -2.72f}, "Tree", 0.0f, false},
        {"a trunk a hand's width in front of it", {5.44f, 0.0f, -3.22f}, "Tree", 0.0f, true},
        {"a trunk past its end", {8.7f, 0.0f, -2.72f}, "Tree", 0.0f, true},
        {"the wall turned away from the trunk", {5.44f, 0.0f, -2.72f}, "Tree", 90.0f, true},
        {"the wall turned into a trunk", {8.16f, 0.0f, -5.44f}, "Tree", 90.0f, false},
        {"a trunk under the cell's middle", {5.44f, 0.0f, -5.44f}, "Tree", 0.0f, true},
        {"a post that is not a tree", {5.44f, 0.0f, -2.72f}, "Untagged", 0.0f, true},
    };
    for (const auto& c : cases) {
        trunk->tag = c.tag;
        trunk->GetTransform().SetPosition(c.trunkAt);
        slider->value = c.yaw;
        // The ghost judges its place once per frame, so the moved trunk and the new yaw need a
        // frame before they show.
        Frames(1);
        EXPECT_EQ(creator->CanPlace(), c.fits) << c.what;
        EXPECT_EQ(creator->Tint(), c.fits ? creator->canPlaceColor : creator->cannotPlaceColor) << c.what;
    }

    // In the trunk the build button places nothing; once the tree is felled, it places the wall there.
    trunk->tag = "Tree";
    trunk->GetTransform().SetPosition({5.44f, 0.0f, -2.72f});
    slider->value = 0.0f;
    Frames(1);
    // The place does not fit, so the wall must stay both in the store and waiting; otherwise the
    // build after the tree is gone could not succeed.
    creator->CreateObj();
    EXPECT_TRUE(creator->Waiting());
    EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 1);
    engine.Destroy(trunk);
    Frames(2);  // gone at the end of the first
    EXPECT_EQ(creator->Tint(), creator->canPlaceColor);
    creator->CreateObj();
    EXPECT_FALSE(creator->Waiting());
    EXPECT_EQ(Store().GetItemsCount(ItemType::BWall), 0);
    EXPECT_EQ(saver->currentNum, 1);
}

TEST_F(BuildingTest, APlacementWithoutAPieceLeftIsCancelledAndANewOneReplacesTheParkedCopy) {
    StartSaver(8);
    Frames(11);
    Store().AddItem(ItemType::BWall, 1);

    // A second use while one waits: the first parked copy goes, it would lie out of sight for good.
    Use(ItemType::BWall);
    // References are kept instead of plain pointers, since they turn empty when their object is
    // destroyed and so can be asked afterwards.
    const engine::Ref<engine::SceneObject> first = creator->obj;
    Use(ItemType::BWall);
    const engine::Ref<engine::SceneObject> second = creator->obj;
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);

    // The piece left the store meanwhile (dropped into a box): the build button places nothing.
    Store().RemoveItem(ItemType::BWall, 1);
    Frames(1);
    // The store is looked at again when the button is pressed, not only when the item was used.
    // With no wall left the placement ends as a cancelled one and its copy is gone after the next
    // frame.
    creator->CreateObj();
    Frames(1);
    EXPECT_FALSE(second);  // the waiting copy is removed, not left standing for free
    EXPECT_FALSE(creator->Waiting());
    EXPECT_EQ(creator->objtype, ItemType::Fists);
    EXPECT_EQ(creator->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(actions->btnCreator->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(saver->currentNum, 0);
    EXPECT_EQ(RingKinds(), std::vector<ItemType>(8, ItemType::Fists));
}

TEST_F(BuildingTest, SavedSlotsComeBackOnTheEleventhFrameWithTheBoxContents) {
    const struct {
        int slot;
        const char* kind;
        // Slot 1 holds Fists, which stands for an empty slot and is passed over although it has a
        // place. The load fills the ring afresh from slot 1, so saved slot 0 comes back as 1 and
        // saved slot 2 as 2.
        float x;
    } saved[] = {{0, "BWall", 1.0f}, {1, "Fists", 2.0f}, {2, "BBox", 3.0f}};
    for (const auto& s : saved) SaveSlot(s.slot, s.kind, s.x);
    // The length of 2 decides how many entries are read: types and counts 0 and 1 belong to the
    // box, and the third pair below must not appear.
    engine::Prefs::SetInt(Key(2, "Lenght"), 2);
    engine::Prefs::SetString(Key(2, "type") + "0", "Wood");
    engine::Prefs::SetInt(Key(2, "count") + "0", 3);
    engine::Prefs::SetString(Key(2, "type") + "1", "Stone");
    engine::Prefs::SetInt(Key(2, "count") + "1", 1);
    engine::Prefs::SetString(Key(2, "type") + "2", "Coconut");  // left from an older save: not read
    engine::Prefs::SetInt(Key(2, "count") + "2", 9);
    engine::Prefs::SetInt("currentNum", 7);  // read but not used

    StartSaver(8);
    // Ten frames must show nothing and the eleventh everything, which pins the load to that frame.
    Frames(10);
    EXPECT_EQ(engine.Find("BWall"), nullptr);
    Frames(1);
    EXPECT_EQ(RingKinds(), (std::vector<ItemType>{ItemType::Fists, ItemType::BWall, ItemType::BBox, ItemType::Fists,
                                                  ItemType::Fists, ItemType::Fists, ItemType::Fists, ItemType::Fists}));
    EXPECT_EQ(saver->currentNum, 2);
    engine::SceneObject* wall = engine.Find("BWall");
    engine::SceneObject* box = engine.Find("BBox");
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(wall->GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(wall->GetTransform().Euler().y, 270.0f, 1e-3f);
    // The box would fill itself in its first frame, so the contents are compared only after that
    // frame has passed.
    Frames(2);  // the box's first frame keeps the loaded contents instead of drawing its own
    EXPECT_EQ(box->GetComponent<inventory_ui::LootItem>()->Inventory()->GetItemsWithCount(),
              (std::vector<InventoryItem>{{ItemType::Wood, 3}, {ItemType::Stone, 1}}));

    // Saved again: slot 2 now holds the wall, slot 3 nothing, and a forgotten slot writes Fists.
    saver->ClearBuild(wall);
    saver->SaveAllBuilds();
    // The wall came back in slot 1 and the box in slot 2. Forgetting the wall empties its own slot
    // and moves nothing, so the box keeps its slot and currentNum stays at 2.
    EXPECT_EQ(engine::Prefs::GetString(Key(1, "t")), "Fists");
    EXPECT_EQ(engine::Prefs::GetString(Key(2, "t")), "BBox");
    EXPECT_EQ(engine::Prefs::GetInt(Key(2, "Lenght")), 2);
    EXPECT_EQ(engine::Prefs::GetString(Key(2, "type") + "1"), "Stone");
    EXPECT_EQ(engine::Prefs::GetString(Key(7, "t")), "Fists");
    EXPECT_EQ(engine::Prefs::GetInt("currentNum"), 2);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BuildingTest, ADamagedPlaceLeavesOnlyThatBuildingOut) {
    const struct {
        const char* field;
        bool asText;
        // Three kinds of damage, each in another field: text where a number belongs, a number far
        // outside any world, and one that is not a number. Each costs its own wall and one
        // warning.
        float value;
    } damage[] = {{"x", true, 0.0f}, {"y", false, 1e30f}, {"b", false, std::numeric_limits<float>::quiet_NaN()}};
    int slot = 0;
    for (const auto& d : damage) {
        SaveSlot(slot, "BWall");
        if (d.asText) engine::Prefs::SetString(Key(slot, d.field), "a lot");
        else engine::Prefs::SetFloat(Key(slot, d.field), d.value);
        ++slot;
    }
    SaveSlot(slot, "BBox");  // sound
    StartSaver(8);
    Frames(11);
    EXPECT_EQ(engine.Find("BWall"), nullptr);
    ASSERT_NE(engine.Find("BBox"), nullptr);
    // The damaged slots take no place in the ring, so the box saved in slot 3 comes back in slot
    // 1.
    EXPECT_EQ(saver->builds[1].it, ItemType::BBox);
    EXPECT_EQ(log.Warnings(), 3);
}

TEST_F(BuildingTest, ADamagedLengthStopsAtTheFirstMissingEntry) {
    SaveSlot(0, "BBox");
    // The length cannot be trusted to size or to end the loop. Entry 0 is read, entry 1 is
    // missing, and there the reading stops with one warning, long before two billion.
    engine::Prefs::SetInt(Key(0, "Lenght"), 2000000000);
    engine::Prefs::SetString(Key(0, "type") + "0", "Wood");
    engine::Prefs::SetInt(Key(0, "count") + "0", 4);
    engine::Prefs::SetString(Key(0, "type") + "2", "Stone");  // past the gap: never reached
    engine::Prefs::SetInt(Key(0, "count") + "2", 1);
    StartSaver(4);
    // Eleven frames up to the load and two more, so that the box's own first frame is over as
    // well.
    Frames(13);
    engine::SceneObject* box = engine.Find("BBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<inventory_ui::LootItem>()->Inventory()->GetItemsWithCount(),
              (std::vector<InventoryItem>{{ItemType::Wood, 4}}));
    EXPECT_EQ(log.Warnings(), 1);
}

// A saved value the load cannot use is replaced, with one warning naming the key, what
// it holds and what is used instead; nothing is made of it.
struct BadValue {
    const char* what;
    // The write is a function because the table is built before any test runs, while the store is
    // opened only for the test.
    std::function<void()> write;
    std::vector<std::string> says;          // the key, the value, what is used instead
    // Returns true when the replacement is in effect. It gets the engine to look for objects that
    // must or must not have been made.
    std::function<bool(engine::Engine&)> kept;  // the game made nothing of it
};

// A missing box gives false and not a crash: bad contents may empty the box, but the box itself
// has to come back.
bool EmptyBox(engine::Engine& e) {
    engine::SceneObject* box = e.Find("BBox");
    return box != nullptr && box->GetComponent<inventory_ui::LootItem>()->Inventory()->GetItemsWithCount().empty();
}

const BadValue kBadValues[] = {
    {"a box's length below 0",
     [] {
         SaveSlot(8, "BBox");
         engine::Prefs::SetInt(Key(8, "Lenght"), -1);
     },
     {"\"bd8Lenght\" is -1", "an empty box is used instead"}, EmptyBox},
    {"a box's length as text",
     [] {
         SaveSlot(8, "BBox");
         engine::Prefs::SetString(Key(8, "Lenght"), "many");
     },
     {"\"bd8Lenght\" is \"many\"", "an empty box is used instead"}, EmptyBox},
    {"an entry of no kind",
     [] {
         SaveSlot(8, "BBox");
         engine::Prefs::SetInt(Key(8, "Lenght"), 1);
         engine::Prefs::SetString(Key(8, "type") + "0", "Dragon");
         engine::Prefs::SetInt(Key(8, "count") + "0", 2);
     },
     {"\"bd8type0\" is \"Dragon\"", "the box without this entry"}, EmptyBox},
    {"a kind that is no building",
     [] { SaveSlot(1, "Coconut"); },
     {"\"bd1t\" is \"Coconut\"", "an empty slot (it names no building) is used instead"},
     [](engine::Engine& e) { return e.Find("Coconut") == nullptr; }},
    {"a building without its place",
     [] { engine::Prefs::SetString(Key(999, "t"), "BWall"); },
     {"\"bd999x\" is nothing", "an empty slot (the BWall is left out)"},
     [](engine::Engine& e) { return e.Find("BWall") == nullptr; }},
    {"a damaged list of felled trees",
     [] { engine::Prefs::SetString(core::save_keys::kFelledTrees, "3,x,5"); },
     {"\"felledTrees\" is \"3,x,5\"", "the list without \"x\" is used instead"},
     [](engine::Engine&) { return world::IslandTrees::SavedFelled() == std::set<int>{3, 5}; }},
    {"the render scale as text",
     [] { engine::Prefs::SetString(core::save_keys::kRenderScale, "big"); },
     {"\"render_scale\" is \"big\"", "0.5 is used instead"},
     [](engine::Engine&) { return engine::SavedRenderScale() == engine::kDefaultRenderScale; }},
};

// Runs the building fixture once for each row of the table, with a fresh game each time.
class BadSavedValueTest : public BuildingTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadSavedValueTest, IsReplacedWithAWarningNamingKeyValueAndReplacement) {
    const BadValue& bad = GetParam();
    bad.write();
    StartSaver(crafting::BuildSaver::kDefaultRing);
    Frames(13);  // the load, then the boxes' first frame
    // This has to come before the warnings are counted: for the felled trees and the render scale
    // the check itself does the reading that warns.
    EXPECT_TRUE(bad.kept(engine));
    EXPECT_EQ(log.Warnings(), 1);
    for (const std::string& part : bad.says) {
        // Looks at the last logged line, so the warning must also be the last thing said, with the
        // key, its value and the replacement all in that one line.
        EXPECT_NE(engine::Log::LastLine().find(part), std::string::npos) << engine::Log::LastLine();
    }
    EXPECT_EQ(log.Errors(), 0);
}

// The cases are named by their index, because test names may not hold the spaces and apostrophes
// of the descriptions.
INSTANTIATE_TEST_SUITE_P(Load, BadSavedValueTest, ::testing::ValuesIn(kBadValues),
                         [](const ::testing::TestParamInfo<BadValue>& info) { return "Case" + std::to_string(info.index); });

TEST_F(BuildingTest, AFullRingWrapsToSlotZeroThenOverwritesTheOldestWithAWarning) {
    StartSaver(4);
    Frames(11);
    std::vector<int> slots;
    // The slot moves on before it is filled, so a ring of four is used as 1, 2, 3, 0 and then 1
    // again. The warning comes with the fourth placement, which takes the last free slot, and the
    // fifth adds no other.
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject* piece = engine.CreateObject("Piece" + std::to_string(i));
        if (i == 0) piece->AddComponent<inventory_ui::LootItem>()->doDestroyObject = false;  // a box
        saver->AddBuild(i == 0 ? ItemType::BBox : ItemType::BWall, piece->GetTransform());
        slots.push_back(saver->currentNum);
        EXPECT_EQ(log.Warnings(), i < 3 ? 0 : 1) << "placement " << i;
    }
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(saver->builds[1].it, ItemType::BWall);
    EXPECT_EQ(saver->builds[1].G_O->name, "Piece4");  // the first placement's record is gone,
    EXPECT_FALSE(saver->builds[1].lootM);              // and with it the box's contents
    saver->SaveAllBuilds();
    // The wall now in slot 1 has no contents, so the save must not write a length for it, or the
    // next load would take the old box's entries for its own.
    EXPECT_FALSE(engine::Prefs::HasKey(Key(1, "Lenght")));
}

TEST_F(BuildingTest, ASaveBeforeTheLoadLeavesTheSavedBuildingsAlone) {
    SaveSlot(1, "BWall");
    StartSaver(4);
    Frames(3);
    // The ring is still empty at this point. Writing it out would put Fists over every saved
    // building, so a save before the load has to leave the store as it is.
    saver->SaveAllBuilds();  // quitting in the first frames
    EXPECT_EQ(engine::Prefs::GetString(Key(1, "t")), "BWall");
    // Three frames and eight make the eleven after which the load has run.
    Frames(8);
    EXPECT_EQ(saver->builds[1].it, ItemType::BWall);
}

TEST_F(BuildingTest, CookingIsOfferedOnlyBesideAFire) {
    engine::SceneObject* button = engine.CreateObject("BtnCook");
    button->SetActive(false);
    button->AddComponent<crafting::CookButton>();
    rig.Rewire();
    auto* first = engine.CreateObject("Campfire")->AddComponent<crafting::CookingFire>();
    auto* second = engine.CreateObject("FirePlace")->AddComponent<crafting::CookingFire>();
    body->tag = "Player";
    auto* reach = body->AddComponent<engine::BoxCollider>();
    // The flag and the button are read together, so a change that reaches only one of them shows
    // at once.
    const auto state = [&] { return std::make_pair(actions->canCook, button->ActiveSelf()); };

    EXPECT_EQ(state(), std::make_pair(false, false));
    first->OnTriggerEnter(*reach);
    EXPECT_EQ(state(), std::make_pair(true, true));
    second->OnTriggerEnter(*reach);
    // The player walked into both fires and leaves the first. The offer must last until the final
    // fire is left, so a plain flag cleared by whichever fire is left first would fail here.
    first->OnTriggerLeave(*reach);
    EXPECT_EQ(state(), std::make_pair(true, true));  // still beside the other one
    second->OnTriggerLeave(*reach);
    EXPECT_EQ(state(), std::make_pair(false, false));
}

TEST_F(BuildingTest, TheSleepButtonSleepsInThePlacedBedThePlayerStandsAt) {
    // The bed is made from the game's own template, so the test also needs that template to carry
    // both the bed and the sleeping component.
    engine::SceneObject* bed = engine.Instantiate(engine::Template::Load("templates/building/BBed"));
    ASSERT_NE(bed, nullptr);
    body->tag = "Player";
    auto* reach = body->AddComponent<engine::BoxCollider>();
    bed->GetComponent<crafting::PlacedBed>()->OnTriggerEnter(*reach);
    // Touching the bed makes it the one the controller knows, and the sleep button then acts on
    // that bed.
    EXPECT_EQ(gc->bbed.Get(), bed);
    gc->BtnSleep();
    EXPECT_TRUE(bed->GetComponent<survival::Sleeping>()->IsSleeping());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BuildingTest, TheAuthorsUtilityReplacesTheTreesUnderItOnce) {
    // A grove away from the origin and turned, so local and world places differ;
    // one tree stands inside a plain group, after a tree written before it.
    engine::SceneObject* grove = engine.CreateObject("Grove");
    // The grove stays inactive while it is filled, so that the utility finds all its trees when it
    // is switched on.
    grove->SetActive(false);
    grove->GetTransform().SetPosition({100.0f, 2.0f, -50.0f});
    grove->GetTransform().SetEuler({0.0f, 90.0f, 0.0f});
    auto* change = grove->AddComponent<crafting::ChangeObjectToTemplate>();
    // The copies carry the Tree tag as the originals do, which makes the second request below a
    // real test that they are not taken for trees to replace.
    change->template_ = engine::Template::FromJson({{"name", "Palm"}, {"tag", "Tree"}}, "Palm");
    engine::SceneObject* group = engine.CreateObject("Group");
    const struct {
        glm::vec3 local;
        float yaw;
        bool inGroup;
    } trees[] = {{{1.0f, 0.0f, 2.0f}, 30.0f, false}, {{-3.0f, 0.5f, 4.0f}, -45.0f, true}, {{6.0f, 0.0f, 0.0f}, 0.0f, false}};
    std::vector<engine::Ref<engine::SceneObject>> originals;
    std::vector<glm::vec3> places;
    std::vector<glm::quat> turns;
    for (const auto& t : trees) {
        // The group is attached when its tree's turn comes, so it stands between the two direct
        // trees. Going through the children in depth then meets the trees in the order of the
        // table.
        if (t.inGroup) group->GetTransform().SetParent(&grove->GetTransform(), false);
        engine::SceneObject* tree = engine.CreateObject("OldTree");
        tree->tag = "Tree";
        tree->GetTransform().SetParent(t.inGroup ? &group->GetTransform() : &grove->GetTransform(), false);
        tree->GetTransform().localPosition = t.local;
        tree->GetTransform().SetLocalEuler({0.0f, t.yaw, 0.0f});
        originals.emplace_back(tree);
        // The world place and turn are noted while the original still stands, since it will be
        // gone when the copy is compared.
        places.push_back(tree->GetTransform().Position());
        turns.push_back(tree->GetTransform().Rotation());
    }
    engine.CreateObject("Rock")->GetTransform().SetParent(&grove->GetTransform(), false);  // not a tree: stays
    std::vector<std::pair<int, engine::SceneObject*>> told;
    // The listener keeps each index with its copy, so the test can match a copy with the tree it
    // replaced.
    change->Replaced.Add([&](int index, engine::SceneObject& copy) { told.emplace_back(index, &copy); });
    grove->SetActive(true);
    Frames(2);
    // The first tree, the group, the last tree and the rock; the second tree hangs under the group
    // and is not counted.
    EXPECT_EQ(grove->GetTransform().ChildCount(), 4);  // nothing happens until the authors ask
    ASSERT_EQ(change->objects.size(), 3u);
    for (size_t i = 0; i < originals.size(); ++i) {
        EXPECT_EQ(change->objects[i].Get(), &originals[i]->GetTransform()) << "in the order written, " << i;
    }

    change->doIt = true;
    Frames(1);
    EXPECT_FALSE(change->doIt);
    for (const auto& original : originals) EXPECT_FALSE(original) << "replaced objects go at once";
    ASSERT_EQ(told.size(), 3u);
    for (size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [index, copy] = told[i];
        EXPECT_EQ(index, static_cast<int>(i));
        EXPECT_EQ(copy->name, "Palm");
        EXPECT_EQ(copy->GetTransform().Parent(), &grove->GetTransform()) << "under the utility, even from a group";
        const glm::vec3 at = copy->GetTransform().Position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(at[axis], places[i][axis], 1e-4f);
        // A quaternion and its negative are the same rotation, so the sign of the product is
        // dropped and a size of 1 means equal turns.
        EXPECT_NEAR(std::abs(glm::dot(copy->GetTransform().Rotation(), turns[i])), 1.0f, 1e-5f);
    }
    EXPECT_EQ(grove->GetTransform().ChildCount(), 5) << "the group, the rock and three copies";
    // Asking again must find nothing left to replace, so the list of reports stays at three.
    change->doIt = true;
    Frames(1);
    EXPECT_EQ(told.size(), 3u) << "the copies are not replaced again";
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
