// The item catalogue: name matching, the dictionary's order and faults, and the
// authored catalogue of the game scene.
#include "records/ItemsSetup.h"
#include "core/ItemPhrase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <stdexcept>
#include <tuple>

using records::FoodStats;
using records::ItemStats;
using records::ItemsSetup;
using records::ItemType;
using records::ItemUsingType;

namespace {

// Checks the item catalogue first with small hand-made record lists and then with the one authored
// in the game scene. The small lists show how names map to kinds, how the dictionary is filled
// from weapons, foods and others in that order, and what a missing or repeated kind does. The
// scene tests walk the full table of kind names, look up each record and check its fields and the
// wording of its pick-up line. The dictionary is built once, on the first call of
// itemsDictionary(), so records must be in the lists before that call.
ItemStats Record(ItemType t, std::string name = "") {
    ItemStats r;
    r.type = t;
    r.itemName = std::move(name);
    return r;
}

// The text is compared as it stands, with no trimming and no change of case: "well" is a kind but
// "Well" is not. As the fallback is itself a real kind, a caller cannot tell an unknown name from
// "Fists" by the result.
TEST(ItemCatalogue, NamesMatchExactlyOrYieldFists) {
    const std::pair<const char*, ItemType> cases[] = {
        {"Wood", ItemType::Wood},          {"wood", ItemType::Fists},   {" Wood", ItemType::Fists},
        {"Wood ", ItemType::Fists},        {"", ItemType::Fists},       {"PostolBullet", ItemType::PostolBullet},
        {"HockeStick", ItemType::HockeStick}, {"well", ItemType::well}, {"Well", ItemType::Fists},
        {"railing5", ItemType::railing5},  {"FlintPowder", ItemType::FlintPowder},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ItemsSetup::GetType(text), expected) << "'" << text << "'";
    }
    EXPECT_EQ(static_cast<int>(ItemType::PostolBullet), 572);
    EXPECT_EQ(static_cast<int>(ItemType::Grenade), 12) << "the free number after the fishing rod";
    EXPECT_EQ(records::ItemTypeNames().size(), 110u);
    // A number without a kind yields its digits instead of failing, so a log line can still show
    // it.
    EXPECT_EQ(records::ItemTypeName(static_cast<ItemType>(13)), "13");
}

TEST(ItemCatalogue, DictionaryKeepsInsertionOrderAndFoodRecords) {
    engine::Engine e;
    testing_support::GameRig rig(e);
    auto* setup = rig.Add<ItemsSetup>();
    rig.Start();
    // The lists are filled after Start and still reach the dictionary, because it is built at the
    // first itemsDictionary() call below.
    setup->weapons = {Record(ItemType::Axe), Record(ItemType::Bow)};
    FoodStats meat;
    meat.type = ItemType::Meat;
    meat.itemName = "Raw meat";
    meat.healingAmount = -10;
    meat.waterAmount = 3;
    setup->foods = {meat};
    setup->others = {Record(ItemType::Wood, "Wood")};

    EXPECT_EQ(setup->itemsDictionary().Keys(),
              (std::vector<ItemType>{ItemType::Axe, ItemType::Bow, ItemType::Meat, ItemType::Wood}));
    // The cast succeeds only if the dictionary leads to the whole FoodStats; a copy cut down to
    // ItemStats would give null here and lose the amounts.
    auto* food = dynamic_cast<FoodStats*>(&setup->itemsDictionary()[ItemType::Meat]);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->healingAmount, -10);
    EXPECT_EQ(food->waterAmount, 3);
    EXPECT_EQ(dynamic_cast<FoodStats*>(&setup->itemsDictionary()[ItemType::Wood]), nullptr);
    EXPECT_EQ(setup->GetName(ItemType::Meat), "Raw meat");
    // The dictionary refers to the arrays' own records.
    EXPECT_EQ(&setup->itemsDictionary()[ItemType::Bow], &setup->weapons[1]);
    EXPECT_EQ(ItemsSetup::Instance(), setup);

    // A kind without a record fails the lookup; so does an unknown name, through Fists.
    EXPECT_THROW(setup->GetName(ItemType::Iron), std::out_of_range);
    // Throws because this catalogue has no Fists record: the unknown name becomes Fists, and that
    // lookup fails.
    EXPECT_THROW(setup->GetTemplate("nothing"), std::out_of_range);
}

TEST(ItemCatalogue, DuplicateKindStopsTheFillButKeepsWhatCameBefore) {
    testing_support::QuietLog quiet;
    engine::Engine e;
    auto* setup = e.CreateObject("Catalogue")->AddComponent<ItemsSetup>();
    setup->weapons = {Record(ItemType::Axe)};
    setup->foods.resize(1);
    setup->foods[0].type = ItemType::Meat;
    // The second axe comes after the wood and before the stone, so the keys show where the fill
    // stopped: axe, meat and wood are in, stone is never reached.
    setup->others = {Record(ItemType::Wood), Record(ItemType::Axe, "second"), Record(ItemType::Stone)};

    EXPECT_EQ(setup->itemsDictionary().Keys(),
              (std::vector<ItemType>{ItemType::Axe, ItemType::Meat, ItemType::Wood}));
    EXPECT_EQ(quiet.Errors(), 1);
    // The logged line names the repeated kind, which tells whoever edits the catalogue what to
    // look for.
    EXPECT_NE(engine::Log::LastLine().find("Axe"), std::string::npos);
    // Built once: later calls neither refill nor log again.
    setup->itemsDictionary();
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_FALSE(setup->itemsDictionary().Contains(ItemType::Stone));
}

// The authored catalogue of the game scene: every kind has a usable record.
TEST(ItemCatalogue, GameSceneHasARecordForEveryKind) {
    // The root must be set before the scene is loaded, as the scene comes from the assets
    // directory.
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine e;
    e.SetBuildList({"game"});
    e.LoadSceneNow("game");
    ItemsSetup* setup = ItemsSetup::Instance();
    ASSERT_NE(setup, nullptr);
    const records::ItemsDictionary& d = setup->itemsDictionary();
    // The table of kind names also has 110 entries, so this count together with the lookup of each
    // name below leaves no room for a kind without a record or a record too many.
    ASSERT_EQ(d.Count(), 110u);

    std::set<std::string> names;
    for (const auto& [type, name] : records::ItemTypeNames()) {
        const ItemStats& r = d[type];
        const int n = static_cast<int>(type);
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(r.itemName.empty());
        // insert reports false in second when the name is already in the set, so two kinds sharing
        // a display name fail here.
        EXPECT_TRUE(names.insert(r.itemName).second) << "display name used twice: " << r.itemName;
        EXPECT_TRUE(r.inventoryItemSprite.IsValid());
        const bool food = dynamic_cast<const FoodStats*>(&r) != nullptr;
        // Holds in both directions: a food record must be marked Eat, and a record marked Eat must
        // be a food record, or there would be no amounts to hand to the vitals.
        EXPECT_EQ(food, r.usingType == ItemUsingType::Eat);
        // Both ends are included. These kinds need a template as well as the Use type, since
        // placing a piece works from a copy made of its template.
        if (n >= 528 && n <= 558) {
            EXPECT_EQ(r.usingType, ItemUsingType::Use);
            EXPECT_TRUE(r.itemTemplate.IsValid());
        }
        if (n >= 300 && n <= 305) {
            EXPECT_EQ(r.usingType, ItemUsingType::None);
        }
    }
    const std::pair<ItemType, ItemType> guns[] = {
        {ItemType::Pistol, ItemType::PostolBullet}, {ItemType::Pistol_01, ItemType::PostolBullet},
        {ItemType::Rifle, ItemType::RifleBullet},   {ItemType::Ak, ItemType::RifleBullet},
        {ItemType::Mp5, ItemType::RifleBullet},     {ItemType::Bow, ItemType::Arrow},
        {ItemType::Grenade, ItemType::Grenade},  // each one in the backpack is one throw
    };
    for (const auto& [gun, ammo] : guns) {
        // The grenade is its own ammunition, so its record has to name its own kind.
        EXPECT_EQ(d[gun].bullettype, ammo) << records::ItemTypeName(gun);
        EXPECT_EQ(d[gun].usingType, ItemUsingType::Equip);
    }
    // Casting to a reference throws std::bad_cast if the record is not food, so a wrong record
    // type fails the test instead of reading as zero. The lambda returns a copy.
    auto food = [&](ItemType t) { return dynamic_cast<const FoodStats&>(d[t]); };
    EXPECT_GT(food(ItemType::FriedMeat).fulnessAmount, food(ItemType::Meat).fulnessAmount);
    EXPECT_GT(food(ItemType::Water).waterAmount, 0);
    EXPECT_GT(food(ItemType::HealthPack).healingAmount, 0);
    EXPECT_EQ(setup->GetTemplate("BWall"), d[ItemType::BWall].itemTemplate);
}

// The journal's "You picked up a {0}" for every kind of the authored catalogue, one
// and three of it: the article agrees with the name, a plural name takes none, and
// a count never leaves "a" in front of it.
TEST(ItemCatalogue, EveryKindReadsNaturallyInThePickUpLine) {
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine e;
    e.SetBuildList({"game"});
    e.LoadSceneNow("game");
    const records::ItemsDictionary& d = ItemsSetup::Instance()->itemsDictionary();
    constexpr const char* kFormat = "You picked up a {0}";
    const std::string prefix = "You picked up ";
    for (const auto& [type, kind] : records::ItemTypeNames()) {
        const std::string& name = d[type].itemName;
        SCOPED_TRACE(name);
        const std::string one = core::FormatCounted(kFormat, type, name, 1);
        const std::string three = core::FormatCounted(kFormat, type, name, 3);
        // rfind with position 0 matches only at the very start. It is an ASSERT because the substr
        // below relies on the prefix being there.
        ASSERT_EQ(one.rfind(prefix, 0), 0u) << one;
        const std::string said = one.substr(prefix.size());
        // Names are expected to begin with a capital, so only capital vowels are listed. "Hour" is
        // added for its silent h: "an Hourglass", although H is a consonant.
        const bool vowel = std::string("AEIOU").find(name.front()) != std::string::npos || name.rfind("Hour", 0) == 0;
        // If something was put before the name, it must be exactly the right article. A name left
        // bare passes here, and the checks below hold it to its own rule.
        if (said != name) {
            EXPECT_EQ(said, (vowel ? "an " : "a ") + name);
        }
        // The double s is excluded because it does not mark a plural: "Corn seeds" takes no
        // article, while "Hourglass" does.
        if (name.ends_with('s') && !name.ends_with("ss")) {
            EXPECT_EQ(said, name) << "a plural name takes no article";
        }
        EXPECT_EQ(three.rfind(prefix + "3 ", 0), 0u) << three;
        EXPECT_EQ(three.find(" a "), std::string::npos) << three;
        // Wood stays "3 Wood", while a name that takes an article may change, as in "3 Stones".
        if (said == name) {
            EXPECT_EQ(three, prefix + "3 " + name) << "what takes no article takes no plural ending";
        }
    }
    // Fixed lines for the forms the loop cannot decide: an irregular plural ("knives"), and a
    // plural set on the main noun instead of the last word ("Wooden walls with window").
    const std::tuple<ItemType, int, const char*> lines[] = {
        {ItemType::Axe, 1, "You picked up an Axe"},
        {ItemType::Stone, 1, "You picked up a Stone"},
        {ItemType::Stone, 3, "You picked up 3 Stones"},
        {ItemType::Wood, 1, "You picked up Wood"},
        {ItemType::Wood, 3, "You picked up 3 Wood"},
        {ItemType::CornSeed, 1, "You picked up Corn seeds"},
        {ItemType::Berries, 2, "You picked up 2 Berries"},
        {ItemType::Sandwatches, 1, "You picked up an Hourglass"},
        {ItemType::Knife_1, 2, "You picked up 2 Hunting knives"},
        {ItemType::Flashlight, 2, "You picked up 2 Flashlights"},
        {ItemType::BWallWW, 2, "You picked up 2 Wooden walls with window"},
        {ItemType::Meat, 1, "You picked up Raw meat"},
    };
    for (const auto& [type, count, line] : lines) {
        EXPECT_EQ(core::FormatCounted(kFormat, type, d[type].itemName, count), line);
    }
    // A format written without the article keeps the name as it is.
    EXPECT_EQ(core::FormatCounted("Got {0}!", ItemType::Axe, "Axe", 1), "Got Axe!");
}

}  // namespace
