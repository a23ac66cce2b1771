// The sky dome's sun: its place against NOAA's solar-position equations, the
// air mass against Kasten and Young, the hand-over between sun and moon light
// about the horizon, and the lower limits of the sun's colour.
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/TestComponents.h"
#include "world/Sky.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Solar {
    double zenith, azimuth;  // degrees; azimuth clockwise from north
};

// NOAA Global Monitoring Laboratory, "General Solar Position Calculations":
// fractional year, the equation of time and declination series (Spencer, 1971),
// true solar time from UTC and an east-positive longitude.
Solar Noaa(int dayOfYear, double utcHours, double latitude, double eastLongitude) {
    const double g = 2.0 * kPi / 365.0 * (dayOfYear - 1 + (utcHours - 12.0) / 24.0);
    const double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                    0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
    const double decl = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                        0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
    const double tst = utcHours * 60.0 + eqtime + 4.0 * eastLongitude;
    const double ha = (tst / 4.0 - 180.0) * kPi / 180.0;
    const double lat = latitude * kPi / 180.0;
    const double cz = std::sin(lat) * std::sin(decl) + std::cos(lat) * std::cos(decl) * std::cos(ha);
    const double z = std::acos(cz);
    double az = std::atan2(std::sin(ha), std::cos(ha) * std::sin(lat) - std::tan(decl) * std::cos(lat)) + kPi;
    return {z * 180.0 / kPi, std::fmod(az * 180.0 / kPi, 360.0)};
}

double AngleGap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(SkyMathTest, TheSunStandsWhereTheSolarTablesPutIt) {
    // The sky's longitude counts west; the standard meridian is the whole number of
    // hours of it, so clock time is UTC minus that many hours.
    struct Case {
        float hour, day, latitude, westLongitude;
    };
    const Case cases[] = {
        {12.0f, 81, 0.0f, 0.0f},       // equinox noon on the equator: near the zenith
        {12.0f, 172, 40.0f, 0.0f},     // solstice noon at 40° N
        {9.0f, 355, 52.0f, 0.0f},      // a winter morning at 52° N
        {15.5f, 30, -33.9f, -18.4f},   // a summer afternoon at 34° S, 18° E
        {7.25f, 200, 35.0f, 80.0f},    // an early July morning at 35° N, 80° W
        {12.5f, 172, 10.0f, 0.0f},     // June noon at 10° N: the sun stands to the north
        {17.0f, 280, 60.0f, 10.0f},    // an October evening at 60° N, 10° W
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hour " << c.hour << " day " << c.day << " latitude " << c.latitude);
        world::CycleParameters cycle;
        cycle.TimeOfDay = c.hour;
        cycle.JulianDate = c.day;
        cycle.Latitude = c.latitude;
        cycle.Longitude = c.westLongitude;
        const world::sky_math::SunAngles sky = world::sky_math::SunPosition(cycle);
        const double utc = c.hour + std::trunc(c.westLongitude / 15.0);
        const Solar noaa = Noaa(static_cast<int>(c.day), utc, c.latitude, -c.westLongitude);
        // Preetham's declination and equation-of-time terms are a degree or so off the series.
        EXPECT_NEAR(glm::degrees(sky.zenith), noaa.zenith, 1.5);
        // The sky's azimuth counts from the south toward the west.
        if (noaa.zenith > 5.0) EXPECT_LT(AngleGap(glm::degrees(sky.azimuth) + 180.0, noaa.azimuth), 2.0);
    }
}

TEST(SkyMathTest, TheAirMassIsOneOverheadAndFollowsKastenAndYoung) {
    EXPECT_NEAR(world::sky_math::AirMass(0.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(world::sky_math::AirMass(glm::half_pi<float>()), std::sqrt(2.0f * 708.0f + 1.0f), 0.01f);
    // Kasten and Young (1989), Applied Optics 28(22): within 2% to 80°, 6% to 88°.
    for (float z = 0.0f; z <= 88.0f; z += 4.0f) {
        const double kasten = 1.0 / (std::cos(z * kPi / 180.0) + 0.50572 * std::pow(96.07995 - z, -1.6364));
        const double tolerance = z <= 80.0f ? 0.02 : 0.06;
        EXPECT_NEAR(world::sky_math::AirMass(glm::radians(z)) / kasten, 1.0, tolerance) << z << " degrees";
    }
}

class SkyLightTest : public ::testing::Test {
protected:
    SkyLightTest() {
        settings = engine.CreateObject("RenderSettings")->AddComponent<engine::RenderSettings>();
        engine::SceneObject* dome = engine.CreateObject("Sky");
        dome->SetActive(false);
        sky = dome->AddComponent<world::Sky>();
        sunLight = AddBody("Sun", sunBody);
        moonLight = AddBody("Moon", moonBody);
        sky->SunInstance.Reset(&sunLight->GetSceneObject());
        sky->MoonInstance.Reset(&moonLight->GetSceneObject());
        sky->Sun.LightIntensity = 1.0f;
        sky->Moon.LightIntensity = 0.5f;
        sky->Moon.Phase = 0.5f;
        // At the pole the sun's height is its declination all day, so the date sets it.
        sky->Cycle.Latitude = 90.0f;
        sky->Night.HazeColor = glm::vec4(0.05f, 0.07f, 0.13f, 1.0f);
        dome->SetActive(true);
    }

    engine::Light* AddBody(const char* name, engine::MeshRenderer*& body) {
        engine::SceneObject* o = engine.CreateObject(name);
        body = o->AddComponent<engine::MeshRenderer>();
        return o->AddComponent<engine::Light>();
    }

    // The day of the year on which the sun stands this many degrees up at the pole.
    static float DayForAltitude(float degrees) {
        return 81.0f + std::asin(glm::radians(degrees) / 0.4093f) * 368.0f / (2.0f * glm::pi<float>());
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    engine::RenderSettings* settings = nullptr;
    world::Sky* sky = nullptr;
    engine::Light *sunLight = nullptr, *moonLight = nullptr;
    engine::MeshRenderer *sunBody = nullptr, *moonBody = nullptr;
};

TEST_F(SkyLightTest, TheLightPassesFromSunToMoonOverTenDegreesEachSide) {
    struct Case {
        float altitude, sun, moon;
    };
    // Moon: 0.5 × (1 − |0.5|) at full strength.
    const Case cases[] = {{-12.0f, 0.0f, 0.25f}, {-10.0f, 0.0f, 0.25f}, {-5.0f, 0.0f, 0.125f}, {-1.0f, 0.0f, 0.025f},
                          {1.0f, 0.1f, 0.0f},    {5.0f, 0.5f, 0.0f},    {10.0f, 1.0f, 0.0f},  {15.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << " degrees");
        sky->Cycle.JulianDate = DayForAltitude(c.altitude);
        engine.Frame(0.02);
        const bool day = c.altitude > 0.0f;
        EXPECT_NEAR(sunLight->intensity, c.sun, 2e-3f);
        EXPECT_NEAR(moonLight->intensity, c.moon, 2e-3f);
        EXPECT_EQ(sunLight->Enabled(), day);
        EXPECT_EQ(sunBody->Enabled(), day);
        EXPECT_EQ(moonLight->Enabled(), !day);
        EXPECT_EQ(moonBody->Enabled(), !day);
        EXPECT_EQ(sky->IsDay(), day);
        // The sun shines toward the dome's centre from its height.
        EXPECT_NEAR(glm::degrees(std::asin(-sunLight->GetTransform().Forward().y)), c.altitude, 0.05f);
        const float fog = std::max(sky->SunColor().b * sky->fogModifier, sky->Night.HazeColor.b);
        EXPECT_NEAR(settings->fogColor.b, fog, 1e-5f);
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SkyLightTest, CloudsAndStormDimTheSunAndTheAmbientAndGreyTheFog) {
    sky->Cycle.JulianDate = DayForAltitude(20.0f);
    struct Case {
        const char* weather;
        float brightness, density;
        bool dimmer, greyer, darker;
    } const cases[] = {
        {"fair", 10.0f, 1.0f, false, false, false},
        {"cloudy", 10.0f, 2.0f, true, true, false},
        {"stormy", 0.5f, 4.5f, true, true, true},
    };
    float fairSun = 0.0f, fairBlue = 0.0f, fairAmbient = 0.0f, lastSun = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        sky->Day.Brightness = c.brightness;
        sky->Clouds.Density = c.density;
        engine.Frame(0.02);
        const float blue = settings->fogColor.b - settings->fogColor.r;  // how blue the fog is
        if (fairSun == 0.0f) fairSun = sunLight->intensity, fairBlue = blue, fairAmbient = settings->ambientIntensity;
        EXPECT_EQ(sunLight->intensity < fairSun - 1e-4f, c.dimmer);
        EXPECT_LT(sunLight->intensity, lastSun);
        lastSun = sunLight->intensity;
        EXPECT_EQ(std::fabs(blue) < std::fabs(fairBlue) - 1e-4f, c.greyer);
        EXPECT_EQ(settings->ambientIntensity < fairAmbient - 1e-4f, c.darker);
    }
    EXPECT_LT(sunLight->intensity, fairSun * 0.4f);  // a storm takes most of the sunlight
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SkyLightTest, TheSunsColourKeepsItsLowerLimitsAndTheNightStaysDark) {
    sky->Sun.Coloring = 1.0f;
    // Low on the horizon the long path reddens the sun without putting it out.
    const glm::vec4 low = sky->SunColorAt(glm::radians(100.0f));
    EXPECT_GT(low.r, low.g);
    EXPECT_GT(low.g, low.b);
    EXPECT_GT(low.r, 0.05f);
    EXPECT_FLOAT_EQ(low.a, low.r);

    sky->minRvalue = 0.0f;
    sky->minGvalue = 0.3f;
    sky->minBvalue = 0.6f;
    const glm::vec4 limited = sky->SunColorAt(glm::radians(100.0f));
    EXPECT_FLOAT_EQ(limited.r, low.r);
    EXPECT_FLOAT_EQ(limited.g, std::max(low.g, 0.3f * low.r));
    EXPECT_FLOAT_EQ(limited.b, std::max(low.b, 0.6f * low.r));
    // The limits are shares of the brightest channel, so they light no midnight sun.
    const glm::vec4 midnight = sky->SunColorAt(glm::pi<float>());
    EXPECT_LT(midnight.a, 1e-6f);
    EXPECT_LT(midnight.b, 1e-6f);
    // Overhead the sun is nearly white.
    const glm::vec4 noon = sky->SunColorAt(0.0f);
    EXPECT_GT(noon.b, 0.75f);
}

}  // namespace
