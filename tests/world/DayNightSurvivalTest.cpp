// The day-night cycle: the sun's angle, its light, the ambient light and the sky
// follow the time of day; the clock wraps at the day's end; the underwater view
// keeps its fog; the sky keeps the cycle's hour and a storm dims the light; and a
// save of the game carries the time of day to both clocks of the next run.
#include "core/SavedGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/UnderwaterCamera.h"
#include "world/DayNightSurvival.h"
#include "world/Sky.h"
#include "world/SkyTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DayNightTest : public ::testing::Test {
protected:
    DayNightTest() {
        settings = engine.CreateObject("RenderSettings")->AddComponent<engine::RenderSettings>();
        settings->skyTopColor = {0.2f, 0.4f, 0.8f, 1.0f};
        settings->fogColor = {0.7f, 0.8f, 0.9f, 1.0f};
        engine::SceneObject* sunObject = engine.CreateObject("Sun");
        sunObject->GetTransform().SetEuler({50.0f, 320.0f, 0.0f});
        sun = sunObject->AddComponent<engine::Light>();
        cycle = rig.AddNamed(services::names::kDayNight).AddComponent<world::DayNightSurvival>();
        cycle->sun.Reset(sun);
        cycle->skybox = std::make_shared<engine::Material>();
        cycle->colorAmbNight = {0.1f, 0.12f, 0.2f, 1.0f};
        cycle->fogColorNight = {0.05f, 0.05f, 0.1f, 1.0f};
        rig.Start();
    }
    ~DayNightTest() override { engine::Prefs::Close(); }
    // Frames of 0.1 s (a float sum of exactly `seconds`).
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) engine.Frame(0.1);
    }
    float SunHeight() const { return -sun->Direction().y; }  // > 0: shining down from above

    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    engine::RenderSettings* settings = nullptr;
    engine::Light* sun = nullptr;
    world::DayNightSurvival* cycle = nullptr;
};

TEST_F(DayNightTest, LightAmbientSkyAndFogFollowTheSunsAngle) {
    struct Case {
        float seconds;  // since the start at noon, at 10 degrees a second
        float angle, time, exposure;
        bool sunUp;
    } const cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, true},      // noon
        {9.0f, 90.0f, 0.5f, 0.575f, false},  // sunset: on the horizon
        {9.0f, 180.0f, 0.0f, 0.15f, false},  // midnight
        {13.5f, 315.0f, 0.75f, 0.7875f, true},
    };
    engine.Frame(0.0);  // the first frame takes the scene's day colours
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Seconds(c.seconds);
        EXPECT_NEAR(cycle->Angle(), c.angle, 1e-3f);
        EXPECT_NEAR(cycle->time, c.time, 1e-4f);
        EXPECT_NEAR(cycle->DayTime(), c.time, 1e-4f);
        EXPECT_NEAR(sun->intensity, c.time, 1e-4f);
        // White by day, black by night: grey at the brightness, alpha included.
        EXPECT_NEAR(sun->color.r, c.time, 1e-4f);
        EXPECT_NEAR(sun->color.a, c.time, 1e-4f);
        EXPECT_NEAR(cycle->skybox->GetFloat("_Exposure"), c.exposure, 1e-4f);
        EXPECT_NEAR(settings->ambientColor.b, c.time * 1.0f + (1 - c.time) * 0.2f, 1e-4f);
        EXPECT_NEAR(settings->skyTopColor.b, c.time * 0.8f + (1 - c.time) * 0.08f, 1e-4f);
        EXPECT_NEAR(settings->fogColor.r, c.time * 0.7f + (1 - c.time) * 0.05f, 1e-4f);
        if (c.sunUp) EXPECT_GT(SunHeight(), 0.1f);
        else EXPECT_LT(SunHeight(), 0.01f);
    }
    // At noon the sun stands at the height the scene gave it.
    cycle->SetAngle(0.0f);
    EXPECT_NEAR(SunHeight(), std::sin(glm::radians(50.0f)), 1e-3f);
}

TEST_F(DayNightTest, TheClockWrapsAtTheDaysEndDroppingTheOvershoot) {
    cycle->speed = 5.0f;
    engine.Frame(0.0);
    cycle->SetAngle(359.8f);
    engine.Frame(0.1);  // +0.5 degrees
    EXPECT_FLOAT_EQ(cycle->Angle(), 0.0f);
    EXPECT_FLOAT_EQ(cycle->time, 1.0f);
    cycle->SetAngle(-90.0f);  // outside angles wrap into the day
    EXPECT_FLOAT_EQ(cycle->Angle(), 270.0f);
}

TEST_F(DayNightTest, TheSkyKeepsTheCyclesHourAndTurnsTheDateAtMidnight) {
    engine::SceneObject* skyObject = engine.CreateObject("Sky");
    auto* sky = skyObject->AddComponent<world::Sky>();
    auto* clock = skyObject->AddComponent<world::SkyTime>();
    sky->Cycle.JulianDate = 365.0f;
    rig.Rewire();
    engine.Frame(0.0);
    cycle->SetAngle(170.0f);
    engine.Frame(0.1);  // 171 degrees: 23:24
    EXPECT_NEAR(sky->Cycle.TimeOfDay, world::SkyTime::HourOfAngle(cycle->Angle()), 1e-4f);
    EXPECT_NEAR(clock->DayLengthInMinutes, 0.6f, 1e-5f);  // 36 s a day at 10 degrees a second
    Seconds(1.5f);  // past midnight at 186 degrees
    EXPECT_NEAR(sky->Cycle.TimeOfDay, 6.0f / 15.0f, 1e-3f);
    EXPECT_EQ(sky->Cycle.JulianDate, 1.0f);  // the year wraps with the day
    Seconds(1.0f);
    EXPECT_EQ(sky->Cycle.JulianDate, 1.0f);  // once a midnight
}

TEST_F(DayNightTest, AStormDimsTheSunAndGreysTheSky) {
    auto* sky = engine.CreateObject("Sky")->AddComponent<world::Sky>();
    rig.Rewire();
    engine.Frame(0.0);
    const float clearSun = sun->intensity;
    const glm::vec4 clearTop = settings->skyTopColor;
    struct Case {
        const char* weather;
        float brightness, density;
        bool dimmer, greyer;
    } const cases[] = {
        {"fair, the scene's own clouds", 10.0f, 1.0f, false, false},
        {"cloudy", 10.0f, 2.0f, true, true},
        {"stormy", 0.5f, 4.5f, true, true},
    };
    float lastSun = clearSun + 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        sky->Day.Brightness = c.brightness;
        sky->Clouds.Density = c.density;
        engine.Frame(0.0);
        EXPECT_EQ(sun->intensity < clearSun - 1e-4f, c.dimmer);
        EXPECT_LT(sun->intensity, lastSun);
        lastSun = sun->intensity;
        const glm::vec4 top = settings->skyTopColor;
        EXPECT_EQ(top.b - top.r < clearTop.b - clearTop.r - 1e-4f, c.greyer);  // less blue than red
        EXPECT_EQ(top.a, clearTop.a);
    }
    EXPECT_LT(sun->intensity, clearSun * 0.4f);  // a storm takes most of the sunlight
}

TEST_F(DayNightTest, UnderWaterTheFogStaysTheUnderwaterViews) {
    auto* view = engine.CreateObject("Camera")->AddComponent<survival::UnderwaterCamera>();
    rig.Rewire();
    engine.Frame(0.0);
    view->isUnder = true;
    settings->fogColor = view->fogColorUnder;
    Seconds(3.0f);
    EXPECT_EQ(settings->fogColor, view->fogColorUnder);
    EXPECT_LT(settings->skyTopColor.b, 0.8f);  // the rest of the sky still follows the day
    view->isUnder = false;
    engine.Frame(0.1);
    EXPECT_NEAR(settings->fogColor.r, cycle->time * 0.7f + (1 - cycle->time) * 0.05f, 1e-4f);
}

// The game's save, read back by a fresh run through the day clock hook.
std::string SceneWithADayClock() {
    using nlohmann::json;
    const json controller = json::array({{{"class", "GameController"}, {"playerController", testing_support::BodyRef()}},
                                         {{"class", "PlayerData"}},
                                         {{"class", "SavedGame"}}});
    const json body = {{"components", json::array({{{"class", "Inventory"}, {"isPlayerInventory", true}},
                                                   {{"class", "PlayerController"}},
                                                   {{"class", "Player"}}})}};
    const json others = json::array(
        {{{"name", "Sun"}, {"rotation", {50, 320, 0}}, {"components", json::array({{{"class", "Light"}}})}},
         {{"name", std::string(services::names::kDayNight)},
          {"components",
           json::array({{{"class", "DayNightSurvival"}, {"speed", 1}, {"startAngle", 300}, {"sun", "@Sun"}}})}},
         {{"name", "Sky"}, {"components", json::array({{{"class", "Sky"}}, {{"class", "SkyTime"}}})}}});
    return testing_support::GameSceneJson(controller, body, others);
}

TEST(DayNightSaveTest, TheTimeOfDayIsSavedAndRestored) {
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    assets.Write("scenes/game.json", SceneWithADayClock());
    engine::Prefs::OpenInMemory();
    testing_support::MarkTutorialSeen();
    // The sun's angle comes back as it was saved: dusk stays dusk, though its
    // brightness equals that of a morning hour.
    for (const float angle : {100.0f, 225.0f, 342.0f}) {
        SCOPED_TRACE(angle);
        float savedTime = 0.0f;
        {
            engine::Engine run;
            run.LoadSceneNow("game");
            run.Frame(0.0);
            auto* cycle = run.FindFirst<world::DayNightSurvival>();
            ASSERT_NE(cycle, nullptr);
            cycle->SetAngle(angle);
            savedTime = cycle->time;
            services::Get<core::SavedGame>()->SaveAllItems();
        }
        EXPECT_NEAR(engine::Prefs::GetFloat("daytime", -1.0f), savedTime, 1e-4f);
        engine::Engine run;
        run.LoadSceneNow("game");
        run.Frame(0.0);
        auto* cycle = run.FindFirst<world::DayNightSurvival>();
        EXPECT_NEAR(cycle->time, savedTime, 1e-4f);
        EXPECT_NEAR(cycle->Angle(), angle, 1e-3f);
        // One clock: the sky shows the restored hour (100 degrees past noon is 18:40).
        EXPECT_NEAR(run.FindFirst<world::Sky>()->Cycle.TimeOfDay, 12.0f + angle / 15.0f - 24.0f * (angle >= 180.0f),
                    1e-3f);
    }
    // A save from before the angle was kept: the brightness alone, on the rising side.
    struct Restored {
        float saved, angle;
    } const cases[] = {
        {0.25f, 225.0f},  // a night brightness comes back before dawn
        {0.9f, 342.0f},   // a bright one in the forenoon
        {1.0f, 0.0f},     // noon wraps to the day's start
    };
    engine::Prefs::DeleteKey("dayangle");
    for (const Restored& c : cases) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::SetFloat("daytime", c.saved);
        engine::Engine run;
        run.LoadSceneNow("game");
        run.Frame(0.0);
        auto* cycle = run.FindFirst<world::DayNightSurvival>();
        EXPECT_NEAR(cycle->time, c.saved, 1e-4f);
        EXPECT_NEAR(cycle->Angle(), c.angle, 1e-3f);
    }
    // A fresh game (no save) starts where the scene says: morning here.
    engine::Prefs::DeleteKey("daytime");
    engine::Prefs::DeleteKey("dayangle");
    engine::Engine run;
    run.LoadSceneNow("game");
    run.Frame(0.0);
    EXPECT_NEAR(run.FindFirst<world::DayNightSurvival>()->Angle(), 300.0f, 1e-3f);
    engine::Prefs::Close();
}

}  // namespace
