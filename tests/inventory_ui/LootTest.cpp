// Loot in the world and the loot journal: a pickup walked up to is reported by
// the player's reach and taken by the loot button with its journal line; the
// prompt names what is in reach, and at a water source the button draws water;
// the journal's lines age and expire on its timed passes; random containers
// hold only plain and edible kinds.
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "inventory_ui/LootInReach.h"
#include "core/GameController.h"
#include "records/HitLinks.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/LootJournal.h"
#include "inventory_ui/LootReach.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using records::InventoryItem;
using records::ItemType;
using records::ItemUsingType;
using records::CraftingIngredient;
using inventory_ui::LootItem;
using inventory_ui::LootJournal;

namespace {

// An alias for the helper function, so the catalogue lists in the fixture stay short.
constexpr auto Item = testing_support::ItemRecord;

// A tree or a water source: counts the strikes it is given.
class StrikeDouble : public engine::Component, public records::StrikeTarget {
public:
    // Decides whether the object counts as something in reach: a water source is offered to the
    // player, a tree is not.
    bool water = true;
    std::string name;
    int strikes = 0;
    bool IsWaterSource() const override { return water; }
    // Ignores the amount and counts calls, so a test can tell how many times the button reached
    // the target.
    void ChangeHealth(int) override { ++strikes; }
    // May be empty, in which case the prompt is expected to say "Water".
    std::string ShownName() const override { return name; }
};

// Sets up a player body with a trigger sphere around it, a hidden loot button with its prompt, a
// journal and a small catalogue. Tests place objects and move the body. The sphere reports what it
// touches, LootInReach keeps the list and the button, and a take ends in the player's store and in
// a journal line.
class LootTest : public ::testing::Test {
protected:
    LootTest() {
        journalPanel = engine.CreateObject("LootJournal");
        journal = journalPanel->AddComponent<LootJournal>();
        engine::SceneObject* line = engine.CreateObject("Lines");
        // The text sits on a child of the journal. It stays empty, which the journal test checks,
        // so shown lines are read through ShownText() instead.
        line->GetTransform().SetParent(&journalPanel->GetTransform());
        text = line->AddComponent<engine::ui::Text>();

        body = &rig.Body();
        engine::SceneObject* reach = engine.CreateObject("Reach");
        reach->GetTransform().SetParent(&body->GetTransform());
        // With a radius of 1.5 and pickups 0.4 wide, an object straight along an axis is in reach
        // up to about 1.7 from the body. The positions in the tests keep well clear of that edge.
        reach->AddComponent<engine::SphereCollider>()->radius = 1.5f;
        reach->GetComponent<engine::SphereCollider>()->isTrigger = true;
        // Kinematic and without gravity, so the sphere stays with the body it is parented to and
        // does not fall away from it.
        reach->AddComponent<engine::Rigidbody>()->isKinematic = true;
        reach->GetComponent<engine::Rigidbody>()->useGravity = false;
        reach->AddComponent<inventory_ui::LootReach>();
        body->GetTransform().SetPosition({0.0f, 0.0f, -20.0f});  // far from everything until a test walks it

        button = engine.CreateObject("BtnLoot");
        // Starts hidden, so a shown button is always the result of something coming into reach.
        button->SetActive(false);

        rig.Add<survival::PlayerData>();
        setup = rig.Add<records::ItemsSetup>();
        // The catalogue mixes kinds on purpose: the random container test needs equippable and
        // usable ones that must never be drawn beside the plain and edible ones that may be.
        setup->weapons = {Item(ItemType::Fists, "Fists", ItemUsingType::Equip),
                          Item(ItemType::Axe, "Stone axe", ItemUsingType::Equip)};
        records::FoodStats coconut;
        // Copies only the ItemStats part into the food record and leaves the food's own fields at
        // their defaults.
        static_cast<records::ItemStats&>(coconut) = Item(ItemType::Coconut, "Coconut", ItemUsingType::Eat);
        setup->foods = {coconut};
        setup->others = {Item(ItemType::BWall, "Wooden wall", ItemUsingType::Use),
                         Item(ItemType::Wood, "Wood", ItemUsingType::None),
                         Item(ItemType::Stone, "Stone", ItemUsingType::None),
                         Item(ItemType::Bottle, "Bottle", ItemUsingType::None)};
        gc = rig.Add<core::GameController>();
        rig.Add<core::GamePause>();
        rig.Add<core::ItemActions>();
        lootInReach = rig.Add<inventory_ui::LootInReach>();
        // The button and the prompt are handed over before rig.Start(), so the component begins
        // with both in place.
        lootInReach->btnLoot.Reset(button);
        engine::SceneObject* promptObject = engine.CreateObject("LootName");
        promptObject->GetTransform().SetParent(&button->GetTransform());
        prompt = promptObject->AddComponent<engine::ui::Text>();
        lootInReach->lootName.Reset(prompt);
        rig.Start();
        engine.Frame(1.0 / 60.0);  // first frames: fists granted
        journal->Hide();           // and its line dropped
    }

    // Frames of 1/60 s adding up to about `seconds`.
    void Run(double seconds) {
        // Rounds to the nearest whole frame. Without the added half, a product that lands just
        // under a whole number would lose a frame. 0.1 s gives 6 frames and 3.1 s gives 186.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Frame(1.0 / 60.0);
    }
    // A pickup lying in the world, with a collider for the player's sphere to touch. Its
    // doDestroyObject is left at the default, unlike in Container().
    LootItem* Pickup(const char* name, glm::vec3 at, std::vector<CraftingIngredient> what) {
        engine::SceneObject* o = engine.CreateObject(name);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.4f);
        LootItem* loot = o->AddComponent<LootItem>();
        loot->SetWhatToLoot(std::move(what));
        return loot;
    }
    // A container without a collider, so it never comes into reach. Tests look at its contents
    // directly once it has run a few frames.
    LootItem* Container(int randomK) {
        engine::SceneObject* o = engine.CreateObject("Crate");
        LootItem* loot = o->AddComponent<LootItem>();
        loot->doDestroyObject = false;
        loot->RandomK = randomK;
        return loot;
    }
    // Goes through the input system, unlike a direct call of LootTheItem(). The one frame is
    // enough for the button to be handled.
    void PressLoot() {
        engine::Input::Get().QueueButtonTap("Loot");
        engine.Frame(1.0 / 60.0);
    }
    int Held(ItemType type) { return records::Inventory::PlayerInventory()->GetItemsCount(type); }

    // The log comes before the engine and the engine before the rig, because members are destroyed
    // in reverse and the rig refers to the engine.
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    engine::SceneObject* journalPanel = nullptr;
    LootJournal* journal = nullptr;
    engine::ui::Text* text = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* button = nullptr;
    records::ItemsSetup* setup = nullptr;
    core::GameController* gc = nullptr;
    inventory_ui::LootInReach* lootInReach = nullptr;
    engine::ui::Text* prompt = nullptr;
};

TEST_F(LootTest, APickupInReachIsTakenByTheLootButtonWithItsJournalLine) {
    // The entry says 3 but a take gives one unit, so the player's count of 1 below tells the two
    // apart.
    LootItem* wood = Pickup("Wood", {0.0f, 0.0f, 1.0f}, {{ItemType::Wood, 3}});
    Pickup("Stone", {0.5f, 0.0f, 0.5f}, {{ItemType::Stone, 1}});
    Pickup("Bottle", {0.0f, 0.0f, 12.0f}, {{ItemType::Bottle, 1}});
    // Six frames, enough for the pickups to set themselves up and for the sphere to report what it
    // touches. The same pause follows each move of the body.
    Run(0.1);
    EXPECT_EQ(wood->type, ItemType::Wood);  // a pickup is its first entry's kind
    EXPECT_EQ(wood->GetSceneObject().tag, "Loot");
    EXPECT_EQ(wood->Inventory()->GetItemsCount(ItemType::Wood), 3);  // its own store follows its entries
    EXPECT_TRUE(lootInReach->lootsInRange.empty());
    EXPECT_FALSE(button->ActiveSelf());

    // The wood is now 1.0 away and the stone about 0.7, both inside the sphere, while the bottle
    // is 12 away.
    body->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Run(0.1);
    ASSERT_EQ(lootInReach->lootsInRange.size(), 2u);
    EXPECT_TRUE(button->ActiveSelf());

    PressLoot();  // E, or the on-screen button: the first in reach, one unit of its kind
    Run(0.1);
    // The wood is taken although the stone lies nearer, so the place in the list decides, not the
    // distance. Its object goes even though only one of its 3 units was handed over.
    EXPECT_EQ(Held(ItemType::Wood), 1);
    EXPECT_EQ(journal->ShownText(), "You picked up Wood\n");
    EXPECT_EQ(engine.Find("Wood"), nullptr);
    ASSERT_EQ(lootInReach->lootsInRange.size(), 1u);
    EXPECT_TRUE(button->ActiveSelf()) << "the stone is still in reach";

    // The direct call does the same as the button. The stone's line joins the wood's, as less than
    // a second has passed and lines last 5 s.
    lootInReach->LootTheItem();
    Run(0.1);
    EXPECT_EQ(Held(ItemType::Stone), 1);
    EXPECT_EQ(journal->ShownText(), "You picked up Wood\nYou picked up a Stone\n");
    EXPECT_TRUE(lootInReach->lootsInRange.empty());
    EXPECT_FALSE(button->ActiveSelf());

    // A bottle is taken but stays where it lies.
    body->GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    Run(0.1);
    EXPECT_TRUE(button->ActiveSelf());
    lootInReach->LootTheItem();
    Run(0.1);
    EXPECT_EQ(Held(ItemType::Bottle), 1);
    // The object stays, yet it leaves the list, so the button hides even with the body still
    // standing on it.
    EXPECT_NE(engine.Find("Bottle"), nullptr);
    EXPECT_TRUE(lootInReach->lootsInRange.empty());
    EXPECT_FALSE(button->ActiveSelf());

    // Walking back out of reach takes it off the list and hides the button.
    body->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    // The bottle has to be left and approached again to be listed a second time.
    Run(0.1);
    body->GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    Run(0.1);
    ASSERT_EQ(lootInReach->lootsInRange.size(), 1u);
    body->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});
    Run(0.1);
    EXPECT_TRUE(lootInReach->lootsInRange.empty());
    EXPECT_FALSE(button->ActiveSelf());

    // The button pressed with nothing in reach hides itself.
    button->SetActive(true);
    lootInReach->LootTheItem();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}

// Two pickups a few metres apart: the button follows whether any loot is in reach,
// not which collider came or went last.
TEST_F(LootTest, LeavingOneOfTwoLootsKeepsTheButtonWhileTheOtherIsInReach) {
    Pickup("Wood", {-1.2f, 0.0f, 0.0f}, {{ItemType::Wood, 1}});
    Pickup("Stone", {1.2f, 0.0f, 0.0f}, {{ItemType::Stone, 1}});
    // One stop on the walk, with the list size and button state expected there.
    struct Step {
        const char* what;
        float x;
        size_t inReach;
        // At x 2.2 the wood is 3.4 away and the stone 1.0, so one remains. The walk then mirrors
        // this on the other side, so each of the two is once the one that stays. At -6 both are
        // out of reach.
        bool button;
    } const steps[] = {
        {"between the two", 0.0f, 2, true},
        {"away from the wood, at the stone", 2.2f, 1, true},
        {"back between them", 0.0f, 2, true},
        {"away from the stone, at the wood", -2.2f, 1, true},
        {"away from both", -6.0f, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        body->GetTransform().SetPosition({s.x, 0.0f, 0.0f});
        Run(0.1);
        EXPECT_EQ(lootInReach->lootsInRange.size(), s.inReach);
        EXPECT_EQ(button->ActiveSelf(), s.button);
    }
    // A destroyed loot left in the list does not keep the button shown.
    body->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Run(0.1);
    // Destroyed while it is in reach, so it does not leave the sphere by walking away. The step to
    // 3.5 then puts the stone 2.3 away, and the button must hide although the wood never left in
    // the usual way.
    engine.DestroyImmediate(engine.Find("Wood"));
    body->GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
    Run(0.1);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LootTest, ThePromptNamesWhatIsInReachAndTheButtonDrawsWaterAtASource) {
    // Returns a function that builds the object later, so the case table can be written first and
    // each object appears only in its own case. The inner lambda copies the arguments, as it
    // outlives the call that received them.
    const auto loot = [&](const char* object, std::vector<CraftingIngredient> what, bool container,
                          const char* shown) {
        return [=, this] {
            engine::SceneObject* o = engine.CreateObject(object);
            o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.4f);
            LootItem* item = o->AddComponent<LootItem>();
            item->doDestroyObject = !container;
            // Marks the entries as the container's own, so the list given below is kept and not
            // drawn at random.
            item->own = container;
            item->shownName = shown;
            item->SetWhatToLoot(what);
            return o;
        };
    };
    // The same kind of delayed builder for things that are struck instead of picked up.
    const auto strikeTarget = [&](bool water, const char* shown) {
        return [=, this] {
            engine::SceneObject* o = engine.CreateObject("Source");
            o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.4f);
            StrikeDouble* target = o->AddComponent<StrikeDouble>();
            target->water = water;
            target->name = shown;
            return o;
        };
    };
    struct Case {
        const char* what;
        std::function<engine::SceneObject*()> make;
        // Serves as both the expected prompt and the expected presence: the list size and the
        // button are derived from whether it is empty.
        std::string name;  // empty: nothing in reach
    };
    const Case cases[] = {
        {"a pickup goes by its kind's catalogue name", loot("Isle07", {{ItemType::Coconut, 1}}, false, ""), "Coconut"},
        {"which is the display name", loot("Isle08", {{ItemType::Axe, 1}}, false, ""), "Stone axe"},
        {"unless it has its own", loot("RainWater", {{ItemType::Bottle, 1}}, false, "Rain water"), "Rain water"},
        {"a container by its kind", loot("CampCrate", {{ItemType::Wood, 1}}, true, "Crate"), "Crate"},
        {"a container of no kind", loot("CargoThing", {}, true, ""), "Container"},
        {"a water source by its name", strikeTarget(true, "Spring"), "Spring"},
        {"a water source of no name", strikeTarget(true, ""), "Water"},
        {"a tree is not loot", strikeTarget(false, "Palm"), ""},
    };
    // Each case moves 10 further along, so the objects of earlier cases are out of reach. The
    // spring, sixth in the table, ends up at x 60, where the later steps return to it.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10.0f;
        engine::SceneObject* o = c.make();
        // One unit in front of the body, which is inside the sphere.
        o->GetTransform().SetPosition({x, 0.0f, 1.0f});
        body->GetTransform().SetPosition({x, 0.0f, 0.0f});
        Run(0.1);
        EXPECT_EQ(lootInReach->lootsInRange.size(), c.name.empty() ? 0u : 1u);
        EXPECT_EQ(button->ActiveSelf(), !c.name.empty());
        EXPECT_EQ(lootInReach->NameInReach(), c.name);
        if (!c.name.empty()) {
            // The prompt is compared only when something is in reach, as its text is of no
            // interest while the button is hidden.
            EXPECT_EQ(prompt->text, c.name);
        }
    }

    // At a spring the button draws water as often as it is pressed, and the spring stays in reach.
    body->GetTransform().SetPosition({60.0f, 0.0f, 0.0f});
    Run(0.1);
    ASSERT_EQ(lootInReach->lootsInRange.size(), 1u);
    auto* spring = lootInReach->lootsInRange.front()->GetComponent<StrikeDouble>();
    // Guards the pointer used below and confirms that x 60 is the named spring and not another
    // case's object.
    ASSERT_TRUE(spring != nullptr && spring->name == "Spring");
    PressLoot();
    // One press through the input and one direct call make the 2 strikes counted below. Neither
    // takes the spring off the list.
    lootInReach->LootTheItem();
    EXPECT_EQ(spring->strikes, 2);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(prompt->text, "Spring");

    // A stone reached before the spring is what the prompt names; taken, the prompt names the spring.
    loot("Isle09", {{ItemType::Stone, 1}}, false, "")()->GetTransform().SetPosition({60.0f, 0.0f, -1.0f});
    // At z 30 both are out of reach, which empties the list. At -1.5 the stone is 0.5 away and the
    // spring 2.5, so only the stone enters. At 0 both are in reach, with the stone listed first.
    for (float z : {30.0f, -1.5f, 0.0f}) {
        body->GetTransform().SetPosition({60.0f, 0.0f, z});
        Run(0.1);
    }
    ASSERT_EQ(lootInReach->lootsInRange.size(), 2u);
    EXPECT_EQ(prompt->text, "Stone");
    lootInReach->LootTheItem();
    Run(0.1);
    EXPECT_EQ(Held(ItemType::Stone), 1);
    EXPECT_EQ(prompt->text, "Spring");
    // Still 2, so the press that took the stone did not also draw water.
    EXPECT_EQ(spring->strikes, 2);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LootTest, EachJournalLineLastsItsOwnTimeWhileShownAndTheJournalHidesWithTheLast) {
    // Lists the lines the journal holds, apart from the joined text that ShownText() returns.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& m : journal->Messages()) out.push_back(m.text);
        return out;
    };
    journal->AddText("one", true);
    // The waits are set 0.1 s to either side of the 5 s limit, so the result does not hang on the
    // exact frame of a pass.
    Run(2.0);
    journal->AddText("two");
    EXPECT_EQ(journal->ShownText(), "one\ntwo\n");
    Run(3.1);  // the first line's 5 s are up, the second's not
    EXPECT_EQ(texts(), std::vector<std::string>{"two"});
    EXPECT_TRUE(journalPanel->ActiveSelf());
    // The second line is now 5.1 s old. With it gone the journal is empty, and its panel hides
    // itself.
    Run(2.0);
    EXPECT_FALSE(journalPanel->ActiveSelf());
    EXPECT_TRUE(journal->Messages().empty());

    // Four lines fit; a fifth takes the oldest one's place, and that line counts its whole time anew.
    for (const char* line : {"a", "b", "c", "d"}) {
        // One line per second, so when the loop ends they are 4, 3, 2 and 1 s old.
        journal->AddText(line, true);
        Run(1.0);
    }
    journal->AddText("e");
    EXPECT_EQ(texts(), (std::vector<std::string>{"b", "c", "d", "e"}));
    // The lines b, c and d are now 7.9, 6.9 and 5.9 s old and gone, while e is at 4.9. Had e taken
    // over the time left to a, it would have ended after about 1 s.
    Run(4.9);
    EXPECT_EQ(texts(), std::vector<std::string>{"e"});
    EXPECT_EQ(text->text, "") << "the panel's own text is only the lines' pattern";

    // Hidden, lines do not age; shown again, each lasts its full time.
    journal->Hide();
    // With false the line is stored but the panel stays hidden.
    journal->AddText("quiet", false);
    Run(6.0);
    ASSERT_EQ(journal->Messages().size(), 1u);
    // An exact comparison works here because nothing is subtracted while hidden: after 6 s the
    // line still has its full 5.
    EXPECT_EQ(journal->Messages().front().time, 5.0f);
    journal->AddText("found", true);
    EXPECT_EQ(journal->ShownText(), "quiet\nfound\n");
    // Both lines are still there at 4.9 s and both gone at 5.1, so the quiet one started its time
    // when the journal was shown, not 6 s earlier.
    Run(4.9);
    EXPECT_EQ(journal->ShownText(), "quiet\nfound\n");
    Run(0.2);
    EXPECT_FALSE(journalPanel->ActiveSelf());

    // The controller's grants reach the journal through its hook, and show it.
    services::Get<core::ItemActions>()->LootTheItem(ItemType::Coconut, 2);
    EXPECT_TRUE(journalPanel->ActiveSelf());
    EXPECT_EQ(journal->ShownText(), "You picked up 2 Coconuts\n");
}

TEST_F(LootTest, RandomContainersHoldOnlyPlainOrEdibleKindsInOneOrTwos) {
    // A fixed seed makes the draws repeat from run to run, so the counts compared at the end are
    // stable.
    engine::Random::Seed(7);
    std::vector<LootItem*> crates;
    for (int i = 0; i < 300; ++i) crates.push_back(Container(2));
    LootItem* never = Container(1);  // no draw from 0..0 can be 1
    // It has the same RandomK as the other crates, so only the own flag keeps its contents from
    // being drawn.
    LootItem* own = Container(2);
    own->own = true;
    // The entry with a count of 0 stays in the list but brings nothing into the store, so the two
    // checks on this container differ.
    own->SetWhatToLoot({{ItemType::Axe, 1}, {ItemType::Stone, 0}});
    // Three frames in which the containers draw their entries and fill their stores.
    Run(0.05);

    EXPECT_TRUE(never->WhatToLoot().size() <= 3);
    // Entries may exist, but each is a blank one, and blank entries leave the store empty.
    for (const CraftingIngredient& e : never->WhatToLoot()) EXPECT_EQ(e, CraftingIngredient{});
    EXPECT_TRUE(never->Inventory()->GetItemsWithCount().empty());
    EXPECT_EQ(own->WhatToLoot(), (std::vector<CraftingIngredient>{{ItemType::Axe, 1}, {ItemType::Stone, 0}}));
    EXPECT_EQ(own->Inventory()->GetItemsWithCount(), (std::vector<InventoryItem>{{ItemType::Axe, 1}}));

    std::map<ItemType, int> taken;
    std::map<size_t, int> sizes;
    for (LootItem* crate : crates) {
        EXPECT_EQ(crate->GetSceneObject().tag, "Loot");
        ++sizes[crate->WhatToLoot().size()];
        // Adds up entries of the same kind, since one crate can draw a kind twice: wood 1 and wood
        // 2 must show as 3 in its store.
        std::map<ItemType, int> expected;
        for (const CraftingIngredient& e : crate->WhatToLoot()) {
            if (e.count == 0) {
                EXPECT_EQ(e.type, ItemType::Fists);  // a walk that missed
                continue;
            }
            // The edible kind and the three without a use. The axe, the fists and the wooden wall
            // are in the catalogue too, and none of them may turn up with a count.
            EXPECT_TRUE(e.type == ItemType::Coconut || e.type == ItemType::Wood || e.type == ItemType::Stone ||
                        e.type == ItemType::Bottle)
                << records::ItemTypeName(e.type);
            EXPECT_TRUE(e.count == 1 || e.count == 2);
            expected[e.type] += e.count;
            // Counts entries, not units, as the shares compared below are shares of draws.
            ++taken[e.type];
        }
        for (const auto& [type, count] : expected) EXPECT_EQ(crate->Inventory()->GetItemsCount(type), count);
    }
    // 300 crates over four possible sizes would be 75 each if spread evenly, so 40 leaves wide
    // room for chance.
    for (size_t n = 0; n <= 3; ++n) EXPECT_GT(sizes[n], 40) << n << " entries";
    // With RandomK 2 the first eligible kind wins half the walks, the next a quarter.
    EXPECT_GT(taken[ItemType::Coconut], taken[ItemType::Wood]);
    // Kinds are tried in order, so each later one gets a smaller share: of 100 walks about 50 end
    // at coconut, 25 at wood and 12 at stone. The wooden wall stands before the wood in the
    // catalogue but is not eligible and takes no share.
    EXPECT_GT(taken[ItemType::Wood], taken[ItemType::Stone]);
    EXPECT_EQ(log.Errors(), 0);
}

// A plain test without the fixture, so no ItemsSetup exists when the loot first runs. It must log
// exactly one error and leave its object without the Loot tag.
TEST(LootWithoutCatalogue, StaysUntaggedAndSaysWhy) {
    testing_support::QuietLog log;
    engine::Engine engine;
    LootItem* loot = engine.CreateObject("Wood")->AddComponent<LootItem>();
    engine.Frame(1.0 / 60.0);
    EXPECT_NE(loot->GetSceneObject().tag, "Loot");
    EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
