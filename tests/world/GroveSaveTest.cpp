// The camp's palm, put up by the authors' ChangeObjectToTemplate in the shipped
// game scene, is a tree like the island's: struck five times it falls, the save
// knows it by its order in the grove, and a fresh game does not stand it again.
// A damaged saved list is told in the log and every palm stands.
#include "core/SavedGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "records/Inventory.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"
#include "world/GroveTrees.h"
#include "world/TreeController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::RunFrames;

const glm::vec3 kPalmFoot{816.2f, 13.75f, 383.0f};  // where the camp's palm has always stood

// The palms standing in the camp's grove.
std::vector<world::TreeController*> Palms(engine::Engine& engine) {
    std::vector<world::TreeController*> out;
    engine::SceneObject* grove = engine.Find("CampGrove");
    if (grove == nullptr) return out;
    for (int i = 0; i < grove->GetTransform().ChildCount(); ++i) {
        engine::SceneObject& child = grove->GetTransform().Child(i)->GetSceneObject();
        if (auto* tree = child.GetComponent<world::TreeController>()) out.push_back(tree);
    }
    return out;
}

void KeepWarnings(engine::LogLevel level, const std::string& line, void* lines) {
    if (level == engine::LogLevel::Warning) static_cast<std::vector<std::string>*>(lines)->push_back(line);
}

TEST(GroveSaveTest, TheCampPalmFallsToFiveStrikesAndStaysFelledInTheSave) {
    testing_support::QuietLog log;
    testing_support::FreshSavePastTheTutorial();
    engine::Random::Seed(3);
    {
        engine::Engine engine;
        engine.LoadSceneNow("game");
        RunFrames(engine, 2);
        const std::vector<world::TreeController*> palms = Palms(engine);
        ASSERT_EQ(palms.size(), 1u);
        world::TreeController* palm = palms.front();
        EXPECT_EQ(palm->Name(), "CampPalm");
        EXPECT_EQ(palm->GetSceneObject().tag, "Tree");
        EXPECT_LT(glm::distance(palm->GetTransform().Position(), kPalmFoot), 1e-3f);
        EXPECT_EQ(palm->loot.ingredients.size(), 2u) << "coconuts and wood, as the island's palms";
        engine::Ref<engine::SceneObject> standing(&palm->GetSceneObject());
        records::Inventory* store = records::Inventory::PlayerInventory();
        const int before = store->GetItemsCount(records::ItemType::Coconut) + store->GetItemsCount(records::ItemType::Wood);
        for (int strike = 0; strike < 5; ++strike) palm->ChangeHealth(-1);
        RunFrames(engine, 3);
        EXPECT_FALSE(standing) << "felled and gone";
        EXPECT_EQ(engine::Prefs::GetString("felledGroveTrees"), "0") << "written as it fell";
        EXPECT_EQ(engine.FindFirst<world::GroveTrees>()->Felled(), std::set<int>{0});
        // Eight rolls, each four in ten: seeded, so the same every run.
        EXPECT_GT(store->GetItemsCount(records::ItemType::Coconut) + store->GetItemsCount(records::ItemType::Wood), before);
        ASSERT_TRUE(services::Get<core::SavedGame>()->SaveAllItems());
        EXPECT_EQ(engine::Prefs::GetString("felledGroveTrees"), "0") << "and kept by the save";
    }
    const struct {
        const char* saved;
        bool stands;
        bool warned;
    } cases[] = {
        {"0", false, false},     // as the game saved it
        {"", true, false},       // none felled
        {"3", true, false},      // a palm the grove does not have: nothing to take away
        {"0,zz", true, true},    // damaged: not trusted at all
        {"-1", true, true},
        {"0,", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::SetString("felledGroveTrees", c.saved);
        std::vector<std::string> warnings;
        engine::Log::SetListener(&KeepWarnings, &warnings);
        engine::Engine engine;
        engine.LoadSceneNow("game");
        RunFrames(engine, 2);
        engine::Log::SetListener(nullptr, nullptr);
        EXPECT_EQ(Palms(engine).size(), c.stands ? 1u : 0u);
        const std::string told = "Saved 'felledGroveTrees' is damaged ('" + std::string(c.saved) + "')";
        int tellings = 0;
        for (const std::string& w : warnings) tellings += w.find(told) != std::string::npos ? 1 : 0;
        EXPECT_EQ(tellings, c.warned ? 1 : 0);
        EXPECT_EQ(log.Errors(), 0);
    }
}

}  // namespace
