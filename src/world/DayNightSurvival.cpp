#include "world/DayNightSurvival.h"

#include "core/SaveKeys.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "services/GameServices.h"
#include "survival/UnderwaterCamera.h"
#include "world/Sky.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace world {

ENGINE_COMPONENT(DayNightSurvival, "DayNightSurvival") {
    c.Field("speed", &DayNightSurvival::speed);
    c.Field("startAngle", &DayNightSurvival::startAngle);
    c.Field("sun", &DayNightSurvival::sun);
    c.Field("skybox", &DayNightSurvival::skybox);
    c.Field("colorDay", &DayNightSurvival::colorDay);
    c.Field("colorNight", &DayNightSurvival::colorNight);
    c.Field("colorAmbDay", &DayNightSurvival::colorAmbDay);
    c.Field("colorAmbNight", &DayNightSurvival::colorAmbNight);
    c.Field("skyTopNight", &DayNightSurvival::skyTopNight);
    c.Field("skyHorizonNight", &DayNightSurvival::skyHorizonNight);
    c.Field("skyGroundNight", &DayNightSurvival::skyGroundNight);
    c.Field("fogColorNight", &DayNightSurvival::fogColorNight);
}

namespace {
float Wrap360(float degrees) {
    const float w = std::fmod(degrees, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
}

glm::vec4 Blend(const glm::vec4& day, const glm::vec4& night, float t) { return day * t + night * (1.0f - t); }

}  // namespace

engine::Transform& DayNightSurvival::Turned() const {
    return sun ? sun->GetTransform() : GetTransform();
}

void DayNightSurvival::OnFirstFrame() {
    // Taken here rather than on creation so a sun set after creation counts.
    // The authored pitch is the sun's height at noon; the yaw is the direction of its path.
    const glm::vec3 e = Turned().Euler();
    rx = std::clamp(e.x > 180.0f ? e.x - 360.0f : e.x, 0.0f, 90.0f);
    ry = e.y;
    stime = Wrap360(startAngle);
    if (engine::RenderSettings* scene = engine::RenderSettings::Find()) {
        skyTopDay = scene->skyTopColor;
        skyHorizonDay = scene->skyHorizonColor;
        skyGroundDay = scene->skyGroundColor;
        fogColorDay = scene->fogColor;
        haveDayColors = true;
    }
    underwater.Reset(services::Get<survival::UnderwaterCamera>());
    weatherSky.Reset(services::Get<Sky>());
    const std::optional<float> angle = engine::Prefs::ReadFloat(core::save_keys::kDayAngle);
    if (angle && *angle >= 0.0f && *angle <= 360.0f) {
        stime = *angle;
    } else if (const std::optional<float> brightness = engine::Prefs::ReadFloat(core::save_keys::kDayTime)) {
        RestoreDayTime(*brightness);  // a save from before the angle was kept
    }
    Apply();
}

void DayNightSurvival::OnFrame() {
    stime += engine::Time::Delta() * speed;
    if (stime > 360.0f) stime = 0.0f;  // the overshoot is dropped
    Apply();
}

void DayNightSurvival::SetAngle(float degrees) {
    stime = Wrap360(degrees);
    Apply();
}

void DayNightSurvival::RestoreDayTime(float brightness) {
    SetAngle(180.0f + 180.0f * std::clamp(brightness, 0.0f, 1.0f));
}

bool DayNightSurvival::FogIsOurs() const { return !(underwater && underwater->isUnder); }

void DayNightSurvival::Apply() {
    // Turning about the roll axis alone would not move a light that shines along
    // its forward axis, so the angle pitches the sun through a path tilted to
    // reach the authored height at noon: overhead side at 0, below at 180.
    const glm::quat yaw = glm::angleAxis(glm::radians(ry), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(90.0f - rx), glm::vec3(0, 0, 1));
    const glm::quat pitch = glm::angleAxis(glm::radians(90.0f - stime), glm::vec3(1, 0, 0));
    Turned().SetRotation(glm::normalize(yaw * tilt * pitch));

    time = std::fabs((stime - 180.0f) / 180.0f);
    const WeatherLook look = weatherSky ? LookOf(weatherSky->Day, weatherSky->Clouds) : WeatherLook{};
    sunColor = Blend(colorDay, colorNight, time);
    ambColor = Blend(colorAmbDay, colorAmbNight, time);
    if (sun) {
        sun->intensity = time * DirectShare(look);
        sun->color = sunColor;
    }

    engine::RenderSettings* scene = engine::RenderSettings::Find();
    if (scene != nullptr) {
        scene->ambientColor = ambColor;
        if (haveDayColors) {
            scene->skyTopColor = Overcast(Blend(skyTopDay, skyTopNight, time), look);
            scene->skyHorizonColor = Overcast(Blend(skyHorizonDay, skyHorizonNight, time), look);
            scene->skyGroundColor = Overcast(Blend(skyGroundDay, skyGroundNight, time), look);
            // Under water the underwater view owns the fog; it puts back the colour
            // it found, and the next frame above water brings it up to date.
            if (FogIsOurs()) scene->fogColor = Overcast(Blend(fogColorDay, fogColorNight, time), look);
        }
    }
    const engine::MaterialPtr& sky = skybox ? skybox : (scene != nullptr ? scene->skybox : skybox);
    if (sky) sky->SetFloat("_Exposure", time * 0.85f + 0.15f);
}

}  // namespace world
