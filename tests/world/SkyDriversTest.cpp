// The sky's clock and weather: hours, moon phase and date advance and wrap, and
// a change of weather preset fades the brightness and clouds toward it.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "support/TestComponents.h"
#include "world/Sky.h"
#include "world/SkyCamera.h"
#include "world/SkyTime.h"
#include "world/SkyWeather.h"

#include <gtest/gtest.h>

namespace {

using Weather = world::SkyWeather::WeatherType;

class SkyDriversTest : public ::testing::Test {
protected:
    SkyDriversTest() {
        holder = engine.CreateObject("Sky");
        holder->SetActive(false);
        sky = holder->AddComponent<world::Sky>();
        sky->SunInstance.Reset(engine.CreateObject("Sun"));
        sky->MoonInstance.Reset(engine.CreateObject("Moon"));
        holder->SetActive(true);
    }

    // Long enough for a fade of 10 s to settle.
    void Fade() {
        for (int i = 0; i < 1000; ++i) engine.Frame(0.25);
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* holder = nullptr;
    world::Sky* sky = nullptr;
};

TEST_F(SkyDriversTest, TheClockAdvancesAndWrapsAtMidnightAndYearsEnd) {
    auto* clock = holder->AddComponent<world::SkyTime>();  // 30 minutes a day: an hour is 75 s
    engine.Frame(0.0);
    engine.Frame(0.25);
    EXPECT_NEAR(sky->Cycle.TimeOfDay, 12.0f + 0.25f / 75.0f, 1e-5f);
    EXPECT_NEAR(sky->Moon.Phase, 0.25f / (1800.0f * 30.0f) * 2.0f, 1e-9f);

    sky->Cycle.TimeOfDay = 23.99f;
    sky->Cycle.JulianDate = 365.0f;
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_GT(sky->Cycle.TimeOfDay, 23.99f);  // 0.5 s of the 0.75 s left
    EXPECT_EQ(sky->Cycle.JulianDate, 365.0f);
    engine.Frame(0.3);  // 0.8 s in all
    EXPECT_EQ(sky->Cycle.TimeOfDay, 0.0f);  // the overshoot is dropped
    EXPECT_EQ(sky->Cycle.JulianDate, 1.0f);  // a new year

    sky->Moon.Phase = 0.999f;
    clock->DayLengthInMinutes = 0.25f * 2.0f / 0.002f / 1800.0f;  // one frame steps the phase by 0.002
    clock->ProgressDate = false;
    sky->Cycle.JulianDate = 100.0f;
    engine.Frame(0.25);
    EXPECT_NEAR(sky->Moon.Phase, -0.999f, 1e-4f);
    EXPECT_EQ(sky->Cycle.JulianDate, 100.0f);  // days passed, the date held

    clock->ProgressTime = false;
    const float held = sky->Cycle.TimeOfDay;
    engine.Frame(0.25);
    EXPECT_EQ(sky->Cycle.TimeOfDay, held);
}

TEST_F(SkyDriversTest, APresetIsAimedAtInOneFrameAndFadedIntoAfter) {
    engine::Random::Seed(3);
    sky->Day.Brightness = 7.0f;
    sky->Clouds.Density = 1.2f;
    auto* weather = holder->AddComponent<world::SkyWeather>();  // captures 7 and 1.2 as the defaults
    weather->Type = Weather::Clear;
    engine.Frame(0.02);  // aims only
    EXPECT_EQ(sky->Day.Brightness, 7.0f);
    EXPECT_EQ(weather->TargetBrightness(), 10.0f);
    Fade();
    EXPECT_NEAR(sky->Day.Brightness, 10.0f, 1e-3f);
    EXPECT_NEAR(sky->Clouds.Density, 0.0f, 1e-3f);

    // Clear to Stormy at 50 frames a second: 10 - 9.5 x 0.002 in the first fading frame.
    sky->Day.Brightness = 10.0f;
    weather->Type = Weather::Stormy;
    engine.Frame(0.02);
    EXPECT_EQ(sky->Day.Brightness, 10.0f);
    engine.Frame(0.02);
    EXPECT_NEAR(sky->Day.Brightness, 9.981f, 1e-4f);
    Fade();
    EXPECT_NEAR(sky->Day.Brightness, 0.5f, 1e-3f);
    EXPECT_GE(sky->Clouds.Density, 4.0f - 1e-3f);
    EXPECT_LE(sky->Clouds.Density, 5.0f + 1e-3f);

    // Default goes back to what the sky had when the weather started.
    weather->Type = Weather::Default;
    engine.Frame(0.02);
    Fade();
    EXPECT_NEAR(sky->Day.Brightness, 7.0f, 1e-3f);
    EXPECT_NEAR(sky->Clouds.Density, 1.2f, 1e-3f);

    // Custom holds whatever the sky has now.
    sky->Day.Brightness = 3.0f;
    weather->Type = Weather::Custom;
    engine.Frame(0.02);
    for (int i = 0; i < 10; ++i) engine.Frame(0.25);
    EXPECT_FLOAT_EQ(sky->Day.Brightness, 3.0f);
}

TEST_F(SkyDriversTest, TheDomeFollowsTheCameraAndNeedsItsSky) {
    engine::SceneObject* camera = engine.CreateObject("Camera");
    camera->SetActive(false);
    auto* follow = camera->AddComponent<world::SkyCamera>();
    follow->sky.Reset(sky);
    camera->SetActive(true);
    camera->GetTransform().SetPosition({4.0f, 20.0f, -7.0f});
    engine.Frame(0.02);
    EXPECT_EQ(holder->GetTransform().Position(), glm::vec3(4.0f, 20.0f, -7.0f));
    EXPECT_EQ(log.Errors(), 0);

    auto* lost = engine.CreateObject("Other camera")->AddComponent<world::SkyCamera>();
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_NE(engine::Log::LastLine().find("Sky instance reference not set. Disabling script."), std::string::npos);
    EXPECT_FALSE(lost->Enabled());
}

}  // namespace
