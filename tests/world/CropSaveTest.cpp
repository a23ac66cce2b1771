// The camp garden's plants outlive the game: in the shipped game scene three plots
// are sown at different times and one is harvested, the game is saved, and a fresh
// game finds each plant of the same kind at the same tick while the harvested plot
// stays empty. A damaged saved plot comes back empty with a warning and leaves the
// others as they were.
#include "core/SavedGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"
#include "world/CropPlot.h"
#include "world/Flower.h"
#include "world/TreeController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

namespace {

using records::ItemType;
using testing_support::RunFrames;

constexpr double kStep = 0.25;  // a plant's tick every fifth frame

world::CropPlot* PlotIn(engine::Engine& engine, const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    return o != nullptr ? o->GetComponent<world::CropPlot>() : nullptr;
}

struct Grown {
    std::string plant;  // the plant's object name: its kind
    int tick = 0;
    float seconds = 0.0f;
    bool operator==(const Grown&) const = default;
};

// What grows in each plot now (an empty plot is missing).
std::map<std::string, Grown> Garden(engine::Engine& engine) {
    std::map<std::string, Grown> out;
    for (const char* name : {"Plot1", "Plot2", "Plot3"}) {
        world::CropPlot* plot = PlotIn(engine, name);
        if (plot == nullptr || plot->Empty()) continue;
        const auto* flower = plot->Plant()->GetComponent<world::Flower>();
        out[name] = {plot->Plant()->name, flower->ilife, flower->tlife};
    }
    return out;
}

TEST(CropSaveTest, SownPlotsComeBackAtTheirTickHarvestedOrDamagedOnesEmpty) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    std::map<std::string, Grown> saved;
    {
        engine::Engine engine;
        engine.LoadSceneNow("game");
        RunFrames(engine, 2);
        records::Inventory* store = records::Inventory::PlayerInventory();
        // Each plot is struck holding one kind of seed: corn, then sunflower, then carrot.
        const std::pair<const char*, ItemType> sowing[] = {
            {"Plot1", ItemType::CornSeed}, {"Plot2", ItemType::SunflowerSeed}, {"Plot3", ItemType::CarrotSeed}};
        for (const auto& [name, seed] : sowing) {
            store->AddItem(seed, 1);
            PlotIn(engine, name)->Strike();
            ASSERT_FALSE(PlotIn(engine, name)->Empty()) << name;
            RunFrames(engine, 137, kStep);  // Plot1 ends ripe, past tick 50
        }
        // Plot3's crop is harvested; its plant stands until its next tick.
        world::CropPlot* harvested = PlotIn(engine, "Plot3");
        harvested->Plant()->GetComponentInChildren<world::TreeController>()->ChangeHealth(-1);
        RunFrames(engine, 2, 0.01);
        ASSERT_FALSE(harvested->Empty());
        ASSERT_FALSE(harvested->Plant()->GetComponent<world::Flower>()->treec);
        saved = Garden(engine);
        saved.erase("Plot3");
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_GT(saved["Plot1"].tick, world::Flower::kRipeTick);
        EXPECT_GT(saved["Plot1"].tick, saved["Plot2"].tick);
        ASSERT_TRUE(services::Get<core::SavedGame>()->SaveAllItems());
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* emptied;  // the plot that comes back empty, besides Plot3
    };
    const Case cases[] = {
        {"as saved", [] {}, nullptr},
        {"unknown seed", [] { engine::Prefs::SetString("plotPlot1seed", "Pumpkin"); }, "Plot1"},
        {"seed of no crop", [] { engine::Prefs::SetString("plotPlot1seed", "Wood"); }, "Plot1"},
        {"negative tick", [] { engine::Prefs::SetFloat("plotPlot2tick", -3.0f); }, "Plot2"},
        {"tick not a number", [nan] { engine::Prefs::SetFloat("plotPlot2tick", nan); }, "Plot2"},
        {"tick not a float", [] { engine::Prefs::SetString("plotPlot2tick", "12"); }, "Plot2"},
    };
    const std::string corn = engine::Prefs::GetString("plotPlot1seed");
    const float tick = engine::Prefs::GetFloat("plotPlot2tick");
    EXPECT_EQ(engine::Prefs::GetString("plotPlot3seed"), "") << "the harvested plot clears its keys";
    int sceneWarnings = -1;  // what loading the game scene warns of anyway (the first case)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetString("plotPlot1seed", corn);
        engine::Prefs::SetFloat("plotPlot2tick", tick);
        c.damage();
        const int warnings = log.Warnings();
        engine::Engine engine;
        engine.LoadSceneNow("game");
        RunFrames(engine, 1, 0.0);
        std::map<std::string, Grown> expected = saved;
        if (c.emptied != nullptr) expected.erase(c.emptied);
        const std::map<std::string, Grown> restored = Garden(engine);
        ASSERT_EQ(restored.size(), expected.size());
        for (const auto& [name, grown] : expected) {
            ASSERT_TRUE(restored.contains(name)) << name;
            const Grown& back = restored.at(name);
            EXPECT_EQ(back.plant, grown.plant) << name;
            EXPECT_EQ(back.tick, grown.tick) << name;
            EXPECT_NEAR(back.seconds, grown.seconds, 1e-4f) << name;
            // Shaped as that tick left it, not a seedling waiting for its next tick.
            engine::SceneObject* plant = PlotIn(engine, name)->Plant();
            EXPECT_FLOAT_EQ(plant->GetTransform().localScale.x, world::Flower::GrowthAt(grown.tick)) << name;
            const auto* crop = plant->GetComponentInChildren<world::TreeController>();
            EXPECT_EQ(crop->loot.ingredients.front().count, world::Flower::HarvestAt(grown.tick)) << name;
        }
        if (sceneWarnings < 0) sceneWarnings = log.Warnings() - warnings;
        EXPECT_EQ(log.Warnings() - warnings, sceneWarnings + (c.emptied != nullptr ? 1 : 0));
        EXPECT_EQ(log.Errors(), 0);
    }
}

}  // namespace
