// Water: the depth states inside a water volume, and the whole round in the game
// scene: into the sea, diving with the button, the underwater view and oxygen,
// and back onto the shore.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "records/Layers.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/FirstPersonController.h"
#include "survival/PlayerData.h"
#include "survival/SwimmingController.h"
#include "survival/UnderwaterCamera.h"
#include "world/IslandTerrain.h"
#include "world/Rain.h"
#include "world/SkyWeather.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RunFrames;

class SwimmingDepthTest : public physics_test::PhysicsFixture {
protected:
    testing_support::QuietLog log;
    testing_support::GameRig rig{engine};
};

// Surface object at 0.2 (so depths count from 0), a capsule 2 m tall held at each height.
TEST_F(SwimmingDepthTest, DepthOfTheFeetPicksTheState) {
    struct Case {
        float y;  // of the body's centre; the feet are 1 m lower
        bool slowed, swimming, diving;
    } const cases[] = {
        {1.15f, false, false, false},  // feet just above the surface, in the volume's top
        {0.4f, true, false, false},    // feet 0.6 down: wading
        {-0.6f, true, true, false},    // feet 1.6 down: swimming
        {-1.1f, true, true, true},     // feet 2.1 down: diving
    };
    engine.CreateObject("Water")->GetTransform().SetPosition({0, 0.2f, 0});
    auto* sea = Box("Sea", {0, -49.8f, 0}, {100, 100, 100}, records::layers::Water);
    sea->isTrigger = true;
    engine::SceneObject* dive = engine.CreateObject("Dive");
    dive->SetActive(false);  // as the game scene has it
    engine::SceneObject* jump = engine.CreateObject("Jump");
    engine::SceneObject* body = &rig.Body();
    body->GetTransform().SetPosition({0, 1.15f, 0});
    rig.AddToBody<engine::CharacterCapsule>()->height = 2.0f;
    auto* swimming = rig.AddToBody<survival::SwimmingController>();
    swimming->DiveButton.Reset(dive);
    swimming->JumpButton.Reset(jump);
    rig.Start();  // the swimmer's water surface is the object named "Water"
    Steps(2);
    ASSERT_FLOAT_EQ(swimming->WaterY(), 0.0f);
    ASSERT_TRUE(swimming->inWater);  // the capsule's foot reaches into the volume

    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        body->GetTransform().SetPosition({0, c.y, 0});
        Steps(2);
        EXPECT_EQ(swimming->isSlowed, c.slowed);
        EXPECT_EQ(swimming->isSwimming, c.swimming);
        EXPECT_EQ(swimming->isDiving, c.diving);
        // Jump on land and in the shallows, Dive while swimming on the surface.
        EXPECT_EQ(jump->ActiveSelf(), !c.swimming);
        EXPECT_EQ(dive->ActiveSelf(), c.swimming && !c.diving);
    }
    // Straight out of the volume from a dive: the depth is read before the volume
    // reports the leaving, so the swimmer is out of every state and of the water.
    body->GetTransform().SetPosition({0, 30, 0});
    Steps(3);
    EXPECT_FALSE(swimming->isSwimming);
    EXPECT_FALSE(swimming->isDiving);
    EXPECT_FALSE(swimming->isSlowed);
    EXPECT_FALSE(swimming->inWater);
    EXPECT_FALSE(dive->ActiveSelf());
    EXPECT_TRUE(jump->ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}

class GameSceneWaterTest : public ::testing::Test {
protected:
    GameSceneWaterTest() {
        testing_support::FreshSavePastTheTutorial();
        engine.LoadSceneNow("game");
        RunFrames(engine, 3);
        player = engine.Find("FPSController");
        fpc = player->GetComponent<survival::FirstPersonController>();
        swimming = player->GetComponent<survival::SwimmingController>();
        view = engine::Camera::Main()->GetComponent<survival::UnderwaterCamera>();
        vitals = survival::PlayerData::Instance();
    }
    ~GameSceneWaterTest() override { engine::Input::Get().Reset(); }

    // Puts the body at rest with its feet at `feet` and lets physics see it.
    void FeetAt(const glm::vec3& feet) {
        player->GetTransform().SetPosition(feet + glm::vec3(0, 0.9f, 0));
        fpc->m_MoveDir = glm::vec3(0.0f);
        RunFrames(engine, 3);
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* player = nullptr;
    survival::FirstPersonController* fpc = nullptr;
    survival::SwimmingController* swimming = nullptr;
    survival::UnderwaterCamera* view = nullptr;
    survival::PlayerData* vitals = nullptr;
};

// The island's authored depths (surface at 8 m, body 1.8 m with the eyes 1.7 m
// above the feet): a swimmer's head is out, a diver's is under but for the top
// fifth of a metre of a dive, where a diver coming up breathes and swims on.
TEST_F(GameSceneWaterTest, TheAuthoredDepthsKeepASwimmersHeadOutAndADiversUnder) {
    struct Case {
        float feet;  // below the surface
        bool swimming, diving, headUnder;
    } const cases[] = {
        {1.45f, true, false, false},  // afloat, as walking in or coming up leaves a swimmer
        {1.6f, true, true, false},    // the top of a dive: the eyes still clear the water
        {1.8f, true, true, true},     // a dive
        {3.0f, true, true, true},
    };
    const float surface = view->WaterUp->GetTransform().Position().y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        // Twice: a body put down in the sea falls for the step before the water reports it.
        FeetAt({40, surface - c.feet, 40});
        FeetAt({40, surface - c.feet, 40});
        EXPECT_TRUE(swimming->inWater);
        EXPECT_EQ(swimming->isSwimming, c.swimming);
        EXPECT_EQ(swimming->isDiving, c.diving);
        EXPECT_EQ(view->isUnder, c.headUnder);
        EXPECT_EQ(vitals->headUnderWater, c.headUnder);
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameSceneWaterTest, SwimDiveBreatheAndWalkOut) {
    ASSERT_NE(fpc, nullptr);
    ASSERT_NE(swimming, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(vitals, nullptr);
    engine::SceneObject* diveButton = swimming->DiveButton.Get();
    ASSERT_NE(diveButton, nullptr);
    engine::Transform& eye = engine::Camera::Main()->GetTransform();
    const float surface = view->WaterUp->GetTransform().Position().y;
    engine::RenderSettings& scene = engine::RenderSettings::Active();
    const float fogStart = scene.fogStart, fogEnd = scene.fogEnd, farClip = engine::Camera::Main()->farClip;
    engine::Input& input = engine::Input::Get();

    // On land the Dive button is hidden and does nothing.
    EXPECT_FALSE(swimming->inWater);
    EXPECT_FALSE(diveButton->ActiveSelf());
    input.QueueButtonTap("Dive");
    RunFrames(engine, 2);
    EXPECT_FALSE(fpc->m_Dive);
    EXPECT_EQ(fpc->m_DiveSpeedCurrent, 0.0f);

    // Down the east beach (the body faces north-east) until the water carries it:
    // afloat with the head above the surface, not walking on along the sea floor.
    input.SetAxis("Horizontal", 0.7071f);
    input.SetAxis("Vertical", 0.7071f);
    RunFrames(engine, 720);
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    ASSERT_TRUE(swimming->inWater);
    ASSERT_TRUE(swimming->isSwimming);
    EXPECT_FALSE(swimming->isDiving);
    EXPECT_TRUE(diveButton->ActiveSelf());
    EXPECT_FALSE(view->isUnder);
    EXPECT_GT(eye.Position().y, surface + 0.1f);
    const float floating = player->GetTransform().Position().y;
    RunFrames(engine, 120);
    EXPECT_NEAR(player->GetTransform().Position().y, floating, 0.01f);  // afloat, not sinking
    EXPECT_FLOAT_EQ(vitals->oxygenCurrent, vitals->oxygenMax);

    // The weather holds still, so only the day moves the fog while the swimmer is under.
    if (auto* rain = engine.FindFirst<world::Rain>()) rain->weather.Reset(nullptr);
    if (auto* weather = engine.FindFirst<world::SkyWeather>()) weather->Type = world::SkyWeather::WeatherType::Custom;
    RunFrames(engine, 1);

    // The Dive button pushes the swimmer under; the view and the vitals follow.
    const glm::vec4 fogColor = scene.fogColor;
    input.QueueButtonTap("Dive");
    RunFrames(engine, 60);
    EXPECT_TRUE(swimming->isDiving);
    EXPECT_LT(eye.Position().y, surface - 0.5f);
    ASSERT_TRUE(view->isUnder);
    EXPECT_TRUE(vitals->headUnderWater);
    EXPECT_EQ(scene.fogEnd, survival::UnderwaterCamera::kFogEndUnder);
    EXPECT_EQ(engine::Camera::Main()->farClip, survival::UnderwaterCamera::kFarClipUnder);
    const float held = vitals->oxygenCurrent;
    RunFrames(engine, 120);
    EXPECT_LT(vitals->oxygenCurrent, held - 5.0f);  // about 3 a second under water
    EXPECT_TRUE(swimming->isDiving);                // nothing brings a diver up by itself

    // Looking up and swimming forward brings the head out: breathing again.
    eye.SetLocalEuler({-40.0f, 0.0f, 0.0f});
    input.SetAxis("Vertical", 1.0f);
    RunFrames(engine, 90);
    input.SetAxis("Vertical", 0.0f);
    eye.SetLocalEuler({0.0f, 0.0f, 0.0f});
    RunFrames(engine, 2);
    EXPECT_FALSE(swimming->isDiving);
    EXPECT_TRUE(swimming->isSwimming);
    EXPECT_FALSE(view->isUnder);
    EXPECT_FALSE(vitals->headUnderWater);
    EXPECT_GT(eye.Position().y, surface);
    EXPECT_EQ(scene.fogStart, fogStart);
    EXPECT_EQ(scene.fogEnd, fogEnd);
    EXPECT_LT(glm::distance(scene.fogColor, fogColor), 0.05f);  // the day has moved it on a little
    EXPECT_EQ(engine::Camera::Main()->farClip, farClip);
    const float surfaced = player->GetTransform().Position().y;
    RunFrames(engine, 300);
    EXPECT_FLOAT_EQ(vitals->oxygenCurrent, vitals->oxygenMax);
    EXPECT_NEAR(player->GetTransform().Position().y, surfaced, 0.01f);

    // Back west up the beach: out of the water, Jump back and Dive gone.
    input.SetAxis("Horizontal", -0.7071f);
    input.SetAxis("Vertical", -0.7071f);
    RunFrames(engine, 900);
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
    RunFrames(engine, 5);
    EXPECT_FALSE(swimming->isSwimming);
    EXPECT_FALSE(swimming->inWater);
    EXPECT_FALSE(diveButton->ActiveSelf());
    EXPECT_TRUE(swimming->JumpButton->ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
