// A metal trap as the game places it: the building piece catches the boar that
// stands in it, and once it has gone the saved buildings no longer hold it.
#include "combat/Trap.h"
#include "crafting/BuildSaver.h"
#include "creatures/AnimalBotController.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "records/ItemType.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

using records::ItemType;
using testing_support::RunFrames;

// Follows one metal trap through the real game scene: it is built from its template, recorded with
// the saver, sprung by a boar created on the same spot, and left until it disappears. The order
// matters, because the trap must be seen unsprung before the boar arrives, and the record must
// exist before its removal can mean anything.
TEST(GameSceneTrapTest, APlacedMetalTrapCatchesABoarAndLeavesTheSavedBuildingsWhenItGoes) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    const engine::Transform& body = services::Get<services::PlayerBody>()->GetTransform();
    const glm::vec3 spot = body.Position() + body.Forward() * 6.0f + glm::vec3(0.0f, -0.9f, 0.0f);

    engine::SceneObject* trapObject =
        engine.Instantiate(engine::Template::Load("templates/building/BMetalTrap"), spot, glm::quat(1, 0, 0, 0));
    ASSERT_NE(trapObject, nullptr);
    crafting::BuildSaver* saver = services::Get<crafting::BuildSaver>();
    ASSERT_NE(saver, nullptr);
    RunFrames(engine, 12);  // past the saver's load
    // Creating the piece from its template is not the player's way of building, so the test
    // records it itself.
    saver->AddBuild(ItemType::BMetalTrap, trapObject->GetTransform());
    // Counts the saved metal traps afresh on each call: 1 after the recording, 0 once the trap has
    // gone.
    const auto recorded = [&] {
        int n = 0;
        for (const crafting::Build& b : saver->builds) n += b.it == ItemType::BMetalTrap ? 1 : 0;
        return n;
    };
    ASSERT_EQ(recorded(), 1);
    auto* trap = trapObject->GetComponent<combat::Trap>();
    ASSERT_NE(trap, nullptr);
    RunFrames(engine, 2);
    EXPECT_FALSE(trap->Sprung()) << "nothing has touched it";

    engine::SceneObject* boarObject =
        engine.Instantiate(engine::Template::Load("templates/Bots/BotBoar"), spot, glm::quat(1, 0, 0, 0));
    ASSERT_NE(boarObject, nullptr);
    auto* boar = boarObject->GetComponent<creatures::AnimalBotController>();
    ASSERT_NE(boar, nullptr);
    RunFrames(engine, 10);
    EXPECT_TRUE(trap->Sprung());
    EXPECT_FALSE(boar->isAlive) << "caught on the step after it stood in the jaws";

    // Taken before the long wait, as trapObject itself must not be used once the trap is
    // destroyed.
    engine::Ref<engine::SceneObject> alive(trapObject);
    RunFrames(engine, 11 * 60);
    EXPECT_FALSE(alive) << "a sprung trap goes after its life";
    EXPECT_EQ(recorded(), 0) << "and is not rebuilt armed after a restart";
    EXPECT_EQ(game.log.Errors(), 0);
}
