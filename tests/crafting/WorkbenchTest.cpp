// The workbenches as built from their templates: standing at one lists its
// category's recipes over a paused game, and stepping away goes back to Main.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "crafting/CraftArea.h"
#include "crafting/RecipesScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

namespace {

using records::RecipeList;

// A row of the bench table: the template to build, the recipe category the player's data must then
// show, and the depth that sets where to stand.
struct Bench {
    const char* templatePath;
    RecipeList category;
    float halfDepth;  // of its top: the player stands a step in front of it
};

TEST(Workbench, StandingAtEachBenchListsItsCategoryOverAPausedGame) {
    testing_support::QuietLog log;
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine e;
    testing_support::GameRig rig(e);
    rig.Add<core::GameController>();
    auto* pause = rig.Add<core::GamePause>();
    auto* vitals = rig.Add<survival::PlayerData>();
    engine::SceneObject* panel = e.CreateObject("Recipes");
    panel->SetActive(false);
    auto* recipes = e.CreateObject("RecipesScreen")->AddComponent<crafting::RecipesScreen>();
    recipes->panel = panel;
    e.CreateObject("Ground")->AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};  // top at y = 0.5
    rig.Body().tag = "Player";
    rig.AddToBody<engine::CharacterCapsule>();
    // It has the same kind of capsule as the player but not the "Player" tag, so a bench that
    // reacted to just any collider would fail here.
    engine::SceneObject* stranger = e.CreateObject("Boar");
    stranger->AddComponent<engine::CharacterCapsule>();
    rig.Start();

    // SyncTransforms hands the new position to physics before the three frames in which the
    // trigger can react. A height of 1.5 is one unit above the ground's top.
    const auto standAt = [&](engine::SceneObject& who, float z) {
        who.GetTransform().SetPosition({0.0f, 1.5f, z});
        engine::Physics::SyncTransforms();
        testing_support::RunFrames(e, 3);
    };
    // The window, the time scale and the pause hold must agree: paused means an active panel, a
    // scale of 0 and a hold in place.
    const auto expectPlay = [&](bool paused, const std::string& step) {
        EXPECT_EQ(panel->ActiveSelf(), paused) << step;
        EXPECT_EQ(engine::Time::Scale(), paused ? 0.0f : 1.0f) << step;
        EXPECT_EQ(pause->AnyHeld(), paused) << step;
    };
    standAt(rig.Body(), 10.0f);
    standAt(*stranger, 10.0f);

    const Bench benches[] = {
        {"templates/building/BTableW", RecipeList::Weapons, 0.6f},
        {"templates/building/BTableA", RecipeList::Chemistry, 0.45f},
        {"templates/building/BTableB", RecipeList::Buildings, 0.7f},
    };
    for (const Bench& bench : benches) {
        SCOPED_TRACE(bench.templatePath);
        engine::SceneObject* built =
            e.Instantiate(engine::Template::Load(bench.templatePath), {0.0f, 0.5f, 0.0f}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(built, nullptr);
        auto* area = built->GetComponentInChildren<crafting::CraftArea>();
        ASSERT_NE(area, nullptr);
        // For the weapons bench this is 0.6 + 0.5 = 1.1 from its centre; the other two give 0.95
        // and 1.2.
        const float front = bench.halfDepth + 0.5f;

        standAt(*stranger, front);
        EXPECT_EQ(vitals->recList, RecipeList::Main);
        expectPlay(false, "an animal at the bench");
        standAt(*stranger, 10.0f);

        standAt(rig.Body(), front);
        EXPECT_EQ(vitals->recList, bench.category);
        expectPlay(true, "the player walks in");

        // The handler is called by hand while the body stays put, which separates the two effects:
        // the category resets but the window stays. Entering again restores the category for the
        // checks after Close.
        area->OnTriggerLeave(*rig.Body().GetComponent<engine::Collider>());
        EXPECT_EQ(vitals->recList, RecipeList::Main);
        EXPECT_TRUE(panel->ActiveSelf()) << "leaving keeps the window";
        area->OnTriggerEnter(*rig.Body().GetComponent<engine::Collider>());

        recipes->Close();
        standAt(rig.Body(), front);  // still standing there, closed
        expectPlay(false, "closed at the bench");
        EXPECT_EQ(vitals->recList, bench.category) << "the Craft key lists the bench's recipes there";

        standAt(rig.Body(), 10.0f);
        EXPECT_EQ(vitals->recList, RecipeList::Main);
        expectPlay(false, "walked away");

        // Taken down with the player at it: no leaving is told, yet it is left.
        standAt(rig.Body(), front);
        // Closing first ends the pause, so the last check does not depend on what destruction does
        // to the window. The category is read with no frame in between, so it must be reset within
        // DestroyImmediate itself.
        recipes->Close();
        e.DestroyImmediate(built);
        EXPECT_EQ(vitals->recList, RecipeList::Main);
        standAt(rig.Body(), 10.0f);
        expectPlay(false, "after the bench went");
    }
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
