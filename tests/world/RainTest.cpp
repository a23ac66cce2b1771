// Rain: showers and dry spells on their timers, the emitters following the
// camera and hidden under water with their splashes, the sky's weather following
// the showers, the second random schedule, and a falling drop.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/UnderwaterCamera.h"
#include "world/Rain.h"
#include "world/Sky.h"
#include "world/SkyWeather.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class RainTest : public ::testing::Test {
protected:
    RainTest() {
        engine::Random::Seed(7);
        camera = engine.CreateObject("Camera");
        camera->GetTransform().SetPosition({12.0f, 9.0f, -30.0f});
        view = camera->AddComponent<survival::UnderwaterCamera>();
        first = engine.CreateObject("Rain1")->AddComponent<engine::ParticleSystem>();
        second = engine.CreateObject("Rain2")->AddComponent<engine::ParticleSystem>();
        engine::SceneObject* holder = engine.CreateObject("Rain");
        sound = holder->AddComponent<engine::AudioSource>();
        rain = holder->AddComponent<world::Rain>();
        rain->trCamera.Reset(&camera->GetTransform());
        rain->prain.Reset(first);
        rain->prain2.Reset(second);
        rain->aus.Reset(sound);
        rain->height = 40.0f;
        rig.Start();  // the rain gives way to the underwater view of the services
    }
    // Frames of 0.25 s (the engine caps longer ones).
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 4.0f + 0.5f); ++i) engine.Frame(0.25);
    }
    // Frames of 0.25 s until the shower flag changes; returns the seconds it took.
    float UntilFlip() {
        const bool was = rain->on;
        float seconds = 0.0f;
        while (rain->on == was && seconds < 1000.0f) {
            engine.Frame(0.25);
            seconds += 0.25f;
        }
        return seconds;
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    engine::SceneObject* camera = nullptr;
    survival::UnderwaterCamera* view = nullptr;
    engine::ParticleSystem* first = nullptr;
    engine::ParticleSystem* second = nullptr;
    engine::AudioSource* sound = nullptr;
    world::Rain* rain = nullptr;
};

TEST_F(RainTest, ShowersAndDrySpellsFollowTheirTimers) {
    // The first shower lasts a whole number of seconds from the long range.
    EXPECT_TRUE(rain->on);
    EXPECT_GE(rain->timer, 30.0f);
    EXPECT_LT(rain->timer, 180.0f);
    EXPECT_EQ(rain->timer, std::floor(rain->timer));
    Run(0.5f);
    EXPECT_TRUE(first->emission && second->emission);
    EXPECT_FLOAT_EQ(sound->volume, 1.0f);
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(12.0f, 40.0f, -30.0f));  // over the camera

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const float shower = rain->timer;
        EXPECT_NEAR(UntilFlip() + 0.5f * (round == 0), shower, 0.26f);
        // A dry spell: no new drops, no sound.
        EXPECT_FALSE(first->emission || second->emission);
        EXPECT_GE(rain->timer, 30.0f);
        EXPECT_LT(rain->timer, 180.0f);
        Run(0.5f);
        EXPECT_FLOAT_EQ(sound->volume, 0.0f);
        const float dry = rain->timer;
        EXPECT_NEAR(UntilFlip() + 0.5f, dry, 0.26f);
        // Later showers draw from the short range.
        EXPECT_GE(rain->timer, 30.0f);
        EXPECT_LT(rain->timer, 60.0f);
        EXPECT_TRUE(first->emission && second->emission);
    }
}

TEST_F(RainTest, UnderWaterTheRainIsHiddenButStillHeard) {
    auto* splashes = engine.CreateObject("Splashes")->AddComponent<engine::ParticleSystem>();
    rain->splashes.Reset(splashes);
    Run(0.5f);
    EXPECT_TRUE(splashes->emission);
    EXPECT_NEAR(splashes->GetTransform().Position().y, 9.0f - 1.6f, 1e-4f);  // at the feet without an island
    view->isUnder = true;
    Run(0.5f);
    EXPECT_FALSE(first->IsPlaying() || second->IsPlaying());
    EXPECT_FALSE(first->emission || second->emission || splashes->emission);
    EXPECT_FALSE(first->GetSceneObject().ActiveSelf() || splashes->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(sound->volume, 1.0f);
    view->isUnder = false;
    camera->GetTransform().SetPosition({-5.0f, 9.0f, 4.0f});
    Run(0.5f);
    EXPECT_TRUE(first->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(first->IsPlaying() && second->IsPlaying());
    EXPECT_TRUE(first->emission && second->emission);
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(-5.0f, 40.0f, 4.0f));
    EXPECT_TRUE(splashes->GetSceneObject().ActiveSelf() && splashes->emission);
    EXPECT_EQ(splashes->GetTransform().Position(), glm::vec3(-5.0f, 9.0f - 1.6f, 4.0f));
}

TEST_F(RainTest, TheSkyCloudsOverBeforeAShowerAndDarkensDuringIt) {
    using Weather = world::SkyWeather::WeatherType;
    engine::SceneObject* skyObject = engine.CreateObject("Sky");
    auto* sky = skyObject->AddComponent<world::Sky>();  // a clear 10 bright, the scene's clouds
    auto* weather = skyObject->AddComponent<world::SkyWeather>();
    rain->weather.Reset(weather);
    rain->cloudsAhead = 20.0f;
    rain->on = false;
    rain->timer = 30.0f;  // a dry spell of 30 s
    Run(5.0f);
    EXPECT_EQ(weather->Type, Weather::Default);
    Run(6.0f);  // 19 s before the shower
    EXPECT_EQ(weather->Type, Weather::Cloudy);
    EXPECT_GT(sky->Clouds.Density, 1.0f);
    EXPECT_FLOAT_EQ(sky->Day.Brightness, 10.0f) << "cloudy is not yet dark";

    // At 50 frames a second into the shower: the first frame that fades moves the
    // brightness 10 - 9.5 x 0.002, at most two frames after the shower begins.
    int frames = 0;
    while (!rain->on && frames < 2000) {
        engine.Frame(0.02);
        ++frames;
    }
    ASSERT_TRUE(rain->on);
    EXPECT_EQ(weather->Type, Weather::Stormy);
    int wait = 0;
    while (sky->Day.Brightness == 10.0f && wait < 5) {
        engine.Frame(0.02);
        ++wait;
    }
    EXPECT_LE(wait, 2);
    EXPECT_NEAR(sky->Day.Brightness, 9.981f, 1e-4f);
    Run(25.0f);
    EXPECT_LT(sky->Day.Brightness, 1.5f) << "darker during the shower";
    EXPECT_GT(sky->Clouds.Density, 3.5f);
    UntilFlip();
    EXPECT_EQ(weather->Type, Weather::Default);  // fair again once it ends
}

TEST_F(RainTest, RandomRainFlipsTheShowerOnItsOwnSchedule) {
    auto* random = rain->GetSceneObject().AddComponent<world::RandomRain>();
    random->timer = 2.0f;
    rain->timer = 1000.0f;  // Rain's own schedule stays out of the way
    Run(1.0f);
    Run(1.0f);
    EXPECT_TRUE(rain->on);  // not yet past the timer
    Run(0.5f);
    EXPECT_FALSE(rain->on);
    EXPECT_GE(random->timer, 60.0f);  // a dry spell follows
    EXPECT_LE(random->timer, 240.0f);
    EXPECT_FALSE(first->emission || second->emission) << "no rain falls once the shower is off";
    EXPECT_FLOAT_EQ(sound->volume, 0.0f);
}

TEST_F(RainTest, ADropFallsAndIsRemovedBelowTheGround) {
    engine::SceneObject* drop = engine.CreateObject("Drop");
    drop->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    drop->AddComponent<world::RainP>();  // 4 m a second
    Run(1.0f);
    EXPECT_NEAR(drop->GetTransform().Position().y, -1.0f, 1e-4f);
    Run(1.0f);
    ASSERT_EQ(engine.Find("Drop"), drop);
    Run(0.5f);
    engine.Frame(0.0);
    EXPECT_EQ(engine.Find("Drop"), nullptr);
}

}  // namespace
