// Trees, water sources and growing plants: strikes and the tree bar, felling
// with and without toppling, the loot rolled one unit at a time, a water source
// that yields for ever, and a plant's growth, harvest bonus and withering.
#include "core/GameController.h"
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/JournalLine.h"
#include "records/Vitals.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"
#include "world/CropPlot.h"
#include "world/Flower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>
#include "world/HealthBarResources.h"
#include "world/TreeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using records::ItemType;
using records::ItemUsingType;

namespace {

// Both fixtures step the engine by this length. Run turns seconds into frames with it, and a
// quarter is exact in binary, so the sums of frame times carry no rounding error.
constexpr double kFrame = 0.25;
constexpr float kBarSeconds = 5.0f;  // the game scene's tree bar

class TreeTest : public ::testing::Test {
protected:
    TreeTest() {
        // Loot is rolled at random, so a fixed seed makes the counts below repeat from run to run.
        engine::Random::Seed(18);
        // The writer is shared state outside the fixture and captures this, so the destructor has
        // to take it away again. Each line written to the journal lands in the vector, where the
        // tests count grants.
        records::JournalLine::SetWriter([this](const std::string& text, bool, const engine::Sprite&) { journal.push_back(text); });

        // The HUD's tree bar as the scene has it: the bar hidden under a holder that stays.
        bar = engine.CreateObject("TreeBar")->AddComponent<world::HealthBarResources>();
        bar->timer = kBarSeconds;
        engine::SceneObject* shown = engine.CreateObject("Bar");
        shown->GetTransform().SetParent(&bar->GetTransform());
        shown->SetActive(false);
        bar->bar.Reset(shown);
        bar->ind.Reset(shown->AddComponent<engine::ui::Image>());
        bar->text.Reset(shown->AddComponent<engine::ui::Text>());
        vitals = rig.Add<survival::PlayerData>();
        auto* setup = rig.Add<records::ItemsSetup>();
        // The item types that the tree, spring and plot tests use need a record here, and the
        // records are in place before the rig starts.
        setup->others = {testing_support::ItemRecord(ItemType::Wood, "Wood", ItemUsingType::None),
                         testing_support::ItemRecord(ItemType::Stick, "Stick", ItemUsingType::None),
                         testing_support::ItemRecord(ItemType::Water, "Water", ItemUsingType::None),
                         testing_support::ItemRecord(ItemType::CornSeed, "Corn seeds", ItemUsingType::None)};
        rig.AddGameController();
        rig.Start();
        progress = services::Get<core::PlayerProgress>();
        engine.Frame(kFrame);
    }
    // The body runs before the members are destroyed, so nothing written while the engine goes
    // down can reach a journal vector that is already gone.
    ~TreeTest() override { records::JournalLine::SetWriter(nullptr); }

    // The body goes on before the controller and the loot is set before the frame. That one frame
    // lets the controller set itself up: the tests then find the tag and a kinematic body that
    // nobody here assigned.
    world::TreeController* MakeTree(std::vector<records::CraftingIngredient> loot, bool withBody = false) {
        engine::SceneObject* o = engine.CreateObject("Palm");
        if (withBody) o->AddComponent<engine::Rigidbody>();
        auto* tree = o->AddComponent<world::TreeController>();
        tree->loot.ingredients = std::move(loot);
        engine.Frame(kFrame);
        return tree;
    }
    int Held(ItemType type) { return rig.Store().GetItemsCount(type); }
    void Run(double seconds) {
        // Adding a half rounds to the nearest whole frame before the cast cuts the fraction off:
        // 1.5 s gives 6.5, so 6 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    // The rig is built on the engine, so it must stay declared after it; members are destroyed in
    // the reverse order.
    testing_support::GameRig rig{engine};
    std::vector<std::string> journal;
    world::HealthBarResources* bar = nullptr;
    survival::PlayerData* vitals = nullptr;
    core::PlayerProgress* progress = nullptr;
};

TEST_F(TreeTest, TheFifthStrikeFellsADefaultTreeWithTheBarCountingDown) {
    world::TreeController* tree = MakeTree({{ItemType::Wood, 30}});
    // A reference that turns false once the object is removed. The raw tree pointer must not be
    // used after the felling.
    engine::Ref<engine::SceneObject> object(&tree->GetSceneObject());
    EXPECT_EQ(object->tag, "Tree");
    const int xp = progress->playerXP;
    // The bar stays up while the player chops, and goes a while after the last strike.
    tree->ChangeHealth(-1);
    Run(kBarSeconds - 1.0);
    EXPECT_TRUE(bar->bar->ActiveSelf()) << "still chopping";
    EXPECT_EQ(bar->text->text, "4/5");
    EXPECT_FLOAT_EQ(bar->ind->fillAmount, 0.8f);
    tree->ChangeHealth(-1);  // the next strike starts the time again
    // Another 4 s makes 8 s since the first strike, past the bar's 5 s, so it is still up only if
    // the second strike restarted the time. The 1.5 s further on make 5.5 s since that strike, and
    // the bar is gone.
    Run(kBarSeconds - 1.0);
    EXPECT_TRUE(bar->bar->ActiveSelf());
    EXPECT_EQ(bar->text->text, "3/5");
    Run(1.5);
    EXPECT_FALSE(bar->bar->ActiveSelf());
    // Two strikes have left 3 of 5, so these three bring it to 0. The tree must still be alive
    // before each of them, which rules out felling early.
    for (int expected : {2, 1, 0}) {
        ASSERT_TRUE(tree->isAlive) << "felled before the strike that leaves " << expected;
        tree->ChangeHealth(-1);
        EXPECT_TRUE(bar->bar->ActiveSelf());
        EXPECT_EQ(bar->text->text, std::to_string(expected) + "/5");
        EXPECT_FLOAT_EQ(bar->ind->fillAmount, expected / 5.0f);
    }
    EXPECT_FALSE(tree->isAlive);
    EXPECT_EQ(Held(ItemType::Wood), 0) << "the loot comes once the tree goes";
    Run(2 * kFrame);
    EXPECT_FALSE(object) << "removed at once";
    // With 30 units at 4 chances in 10 each, an empty harvest has a chance of about 0.6 to the
    // 30th, or two in ten million.
    EXPECT_GT(Held(ItemType::Wood), 0);
    EXPECT_FALSE(bar->bar->ActiveSelf()) << "the bar goes with the loot";
    EXPECT_EQ(progress->playerXP - xp, 10);
}

TEST_F(TreeTest, ATopplingTreeFallsOverAndItsLootComesTenSecondsLater) {
    world::TreeController* tree = MakeTree({{ItemType::Wood, 30}}, true);
    // Both settings are changed after the controller's first frame but before the first strike, so
    // they are in force when the tree is felled.
    tree->destroyImmediately = false;
    tree->timeToLive = 10.0f;
    auto* body = tree->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic) << "standing trees do not move";
    for (int i = 0; i < 5; ++i) tree->ChangeHealth(-1);
    EXPECT_FALSE(body->isKinematic) << "it topples";
    tree->ChangeHealth(-1);  // a strike while it falls fells nothing twice
    // Health keeps counting below zero, 5 - 6 = -1, while the bar's text stops at 0.
    EXPECT_EQ(tree->treeHealth, -1);
    EXPECT_EQ(bar->text->text, "0/5") << "the bar reads no less than empty";
    Run(9.5);
    EXPECT_EQ(Held(ItemType::Wood), 0);
    // This brings the time since the felling to 10.5 s, just past the 10 s to live; the check
    // before it stood at 9.5 s.
    Run(1.0);
    EXPECT_GT(Held(ItemType::Wood), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "You picked up Wood"), Held(ItemType::Wood))
        << "one unit a grant";
}

TEST_F(TreeTest, LootCountsLieBetweenNoneAndTheEntrysCountOneUnitAtATime) {
    world::TreeController* tree = MakeTree({{ItemType::Wood, 5}, {ItemType::Stick, 0}});
    struct Seen {
        // The start values lie outside the possible 0 to 5, so the first roll replaces both
        // limits.
        int low = 99, high = -1, total = 0;
    } wood;
    constexpr int kRolls = 400;
    for (int i = 0; i < kRolls; ++i) {
        // Emptying the store and the journal makes each count belong to a single roll. TakeLoot is
        // called directly, so the same tree can be rolled 400 times without being felled.
        rig.Store().Clear();
        journal.clear();
        tree->TakeLoot();
        const int n = Held(ItemType::Wood);
        EXPECT_EQ(static_cast<int>(journal.size()), n) << "one grant a unit";
        wood.low = std::min(wood.low, n);
        wood.high = std::max(wood.high, n);
        wood.total += n;
        ASSERT_EQ(Held(ItemType::Stick), 0) << "an entry of count 0 gives nothing";
    }
    EXPECT_EQ(wood.low, 0);
    // All five units come with a chance of 0.4 to the fifth, about 1 in 100, so some four of the
    // 400 rolls should reach the top.
    EXPECT_EQ(wood.high, 5);
    // The mean is 5 x 0.4 = 2. Over 400 rolls its standard error is about 0.055, so the tolerance
    // is more than four of those.
    EXPECT_NEAR(static_cast<double>(wood.total) / kRolls, 2.0, 0.25) << "4 in 10 a unit";
}

TEST_F(TreeTest, AWaterSourceYieldsOnEveryStrikeWithoutABar) {
    world::TreeController* spring = MakeTree({{ItemType::Water, 2}});
    spring->isWater = true;
    int grants = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = Held(ItemType::Water);
        spring->ChangeHealth(10);
        // Counts strikes that gave something, not units, since one strike can give two.
        grants += Held(ItemType::Water) > before ? 1 : 0;
        engine.Frame(kFrame);
    }
    // A strike gives at least one of the two units with a chance of 1 - 0.6 x 0.6 = 0.64, so about
    // 38 of 60 are expected.
    EXPECT_GT(grants, 30) << "most strikes give water";
    EXPECT_EQ(spring->treeHealth, 5);
    EXPECT_TRUE(spring->isAlive);
    EXPECT_FALSE(bar->bar->ActiveSelf());
}

TEST_F(TreeTest, AStrikeSowsAHeldSeedInAnEmptyPlotWhichIsFreeAgainOnceThePlantHasGone) {
    engine::SceneObject* o = engine.CreateObject("Plot");
    o->GetTransform().SetPosition({3.0f, 0.0f, 1.0f});
    auto* box = o->AddComponent<engine::BoxCollider>();
    auto* plot = o->AddComponent<world::CropPlot>();
    world::SeedCrop corn;
    corn.seed = ItemType::CornSeed;
    // The growing part is the root and the part to strike is its child. With a maximum health of
    // 1, a single strike fells the crop.
    corn.plant = engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Corn", "components": [{"class": "Flower"}],
        "children": [{"name": "Crop", "components": [{"class": "TreeController", "treeHealthMax": 1}]}]})"));
    plot->crops = {corn};
    engine.Frame(kFrame);

    plot->Strike();
    EXPECT_TRUE(plot->Empty()) << "nothing to sow";
    // Two seeds, so that one is left for the third strike: the plot then refuses it because it is
    // taken, not for want of a seed.
    rig.Store().AddItem(ItemType::CornSeed, 2);
    journal.clear();
    plot->Strike();
    ASSERT_FALSE(plot->Empty());
    EXPECT_EQ(Held(ItemType::CornSeed), 1) << "one seed sown";
    EXPECT_EQ(journal, std::vector<std::string>{"You planted Corn seeds"});
    EXPECT_EQ(plot->Plant()->GetTransform().Position(), glm::vec3(3.0f, 0.0f, 1.0f));
    EXPECT_FALSE(box->Enabled()) << "the plant's crop takes the next swings";
    plot->Strike();
    EXPECT_EQ(Held(ItemType::CornSeed), 1) << "one plant a plot";

    // Harvested: the crop is felled, the plant goes at its next tick.
    plot->Plant()->GetComponentInChildren<world::TreeController>()->ChangeHealth(-1);
    // At frames of 0.25 s a plant ticks every 1.25 s, so 3 s is sure to hold the tick that notices
    // the missing crop.
    Run(3.0);
    EXPECT_TRUE(plot->Empty());
    EXPECT_TRUE(box->Enabled());
}

// Vitals that only count what the plant gives.
class FedVitals : public engine::Component, public records::Vitals {
public:
    // One entry for each call of ChangeStats, so the tests can check how often a plant fed as well
    // as how much.
    std::vector<records::VitalValues> fed;
    records::VitalValues Current() const override { return {}; }
    records::VitalValues Max() const override { return {}; }
    void SetCurrent(const records::VitalValues&) override {}
    void ChangeStats(float h, float e, float f, float o, float w) override { fed.push_back({h, e, f, o, w}); }
    void ChangeHealth(float) override {}
    void HideTargetBar() override {}
};

class FlowerTest : public ::testing::Test {
protected:
    FlowerTest() {
        rig.Start();
        vitals = engine.CreateObject("Vitals")->AddComponent<FedVitals>();
        // Provided before the plant is created, so that what the plant gives reaches this
        // recorder.
        rig.Services().Provide<records::Vitals>(vitals);
        plant = engine.CreateObject("Corn");
        engine::SceneObject* crop = engine.CreateObject("Cob");
        crop->GetTransform().SetParent(&plant->GetTransform());
        // A box one unit wide reaches 0.5 to each side at full scale; the withering test measures
        // the plant's width by it.
        crop->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
        target = crop->AddComponent<world::TreeController>();
        // Two entries, because ripeness doubles the first and leaves the second alone.
        target->loot.ingredients = {{ItemType::CornSeed, 1}, {ItemType::Fiber, 1}};
        flower = plant->AddComponent<world::Flower>();
        flower->treec.Reset(target);
        flower->gethealthmax = 10.0f;
    }
    // Frames of 0.25 s: a tick every fifth (the excess over a second is dropped).
    void UntilTick(int tick) {
        // The loop also ends when the flower is destroyed, which is how waiting for ticks 101 and
        // 201 finishes. Tick 201 takes about 1005 frames, so the guard of 5000 stops only a plant
        // that no longer ticks.
        for (int guard = 0; guard < 5000 && flower && flower->ilife < tick; ++guard) engine.Frame(0.25);
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    FedVitals* vitals = nullptr;
    engine::Ref<engine::SceneObject> plant;
    // A plain pointer, valid only while the crop exists; the plant and flower are references
    // because the tests outlive them.
    world::TreeController* target = nullptr;
    engine::Ref<world::Flower> flower;
};

TEST_F(FlowerTest, HarvestedAtTickOneHundredItFeedsNineToEveryVital) {
    engine.Frame(0.25);
    // Before the first tick only the width has been set to the growth of 0; the height is still 1,
    // where the ticks' rule would give 0.5.
    EXPECT_EQ(plant->GetTransform().localScale, glm::vec3(0.0f, 1.0f, 1.0f)) << "a seedling";
    UntilTick(100);
    EXPECT_EQ(target->loot.ingredients[0].count, 2) << "ripe: the harvest doubles";
    EXPECT_EQ(target->loot.ingredients[1].count, 1);
    EXPECT_NEAR(plant->GetTransform().localScale.x, 0.98f, 1e-5f);
    EXPECT_FLOAT_EQ(flower->gethealthcur, 9.0f);
    // Destroying the crop stands in for the strikes. The flower finds it gone at its next tick,
    // feeds once and removes itself.
    engine.Destroy(&target->GetSceneObject());  // felled: harvested
    UntilTick(101);
    EXPECT_FALSE(plant);
    ASSERT_EQ(vitals->fed.size(), 1u);
    const records::VitalValues v = vitals->fed[0];
    for (float each : {v.health, v.energy, v.fulness, v.oxygen, v.water}) EXPECT_FLOAT_EQ(each, 9.0f);
}

TEST_F(FlowerTest, LeftAloneItWithersFromTickOneFiftyOneAndGoesAtTwoHundredOne) {
    struct Step {
        int tick;
        float growth;
        int harvest;
    };
    // Growth gains 0.02 a tick and stops at 0.98 on tick 49. From 151 it is 0.02 x (200 - tick),
    // so tick 175 gives 0.5 and tick 200 gives 0. The harvest is doubled from 50 to 150. Steps
    // must stay in rising order, since UntilTick only moves forward.
    for (const Step s : {Step{1, 0.02f, 1}, Step{49, 0.98f, 1}, Step{50, 0.98f, 2}, Step{150, 0.98f, 2},
                         Step{151, 0.98f, 1}, Step{175, 0.5f, 1}, Step{200, 0.0f, 1}}) {
        SCOPED_TRACE(s.tick);
        UntilTick(s.tick);
        ASSERT_TRUE(plant);
        const glm::vec3 scale = plant->GetTransform().localScale;
        EXPECT_NEAR(scale.x, s.growth, 1e-5f);
        // The height runs from half to full size: growth 0.98 gives 0.99, and growth 0 still
        // leaves 0.5.
        EXPECT_NEAR(scale.y, s.growth * 0.5f + 0.5f, 1e-5f);
        EXPECT_GE(scale.z, 0.5f);
        EXPECT_EQ(target->loot.ingredients[0].count, s.harvest);
        // The swing meets the crop as wide as the plant has grown.
        engine::Physics::SyncTransforms();
        // The sphere spans 0.25 to 0.35 from the stem. At growth 0.98 the box reaches 0.49 and
        // meets it; at 0.02 it reaches 0.01 and falls well short.
        const std::vector<engine::Collider*> touched = engine::Physics::OverlapSphere({0.3f, 0.0f, 0.0f}, 0.05f);
        EXPECT_EQ(!touched.empty(), s.growth > 0.7f) << "growth " << s.growth;
    }
    UntilTick(201);
    EXPECT_FALSE(plant);
    EXPECT_TRUE(vitals->fed.empty()) << "a withered plant feeds nobody";
}

}  // namespace
