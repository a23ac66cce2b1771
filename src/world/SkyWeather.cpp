/*
 * Takes the sky's brightness and cloud values when enabled, then moves them toward the targets of
 * the chosen preset. OnFrame compares the public Type with the private type: a difference makes
 * SetTargets choose new targets, otherwise each value closes a share of its remaining gap.
 * OnEnable must find the sky first, since SetTargets uses it unchecked and OnFrame does nothing
 * without it.
 */
#include "world/SkyWeather.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "world/Sky.h"

#include <algorithm>

const std::vector<std::pair<world::SkyWeather::WeatherType, const char*>>&
engine::EnumNames<world::SkyWeather::WeatherType>::Get() {
    using W = world::SkyWeather::WeatherType;
    static const std::vector<std::pair<W, const char*>> names = {
        {W::Custom, "Custom"}, {W::Default, "Default"}, {W::Clear, "Clear"}, {W::Cloudy, "Cloudy"}, {W::Stormy, "Stormy"}};
    return names;
}

namespace world {

ENGINE_COMPONENT(SkyWeather, "SkyWeather") {
    c.Field("FadeTime", &SkyWeather::FadeTime);
    c.Field("Type", &SkyWeather::Type);
}

void SkyWeather::OnEnable() {
    sky.Reset(GetComponent<Sky>());
    if (!sky) return;
    // Targets start equal to the sky's own values, and the second copies are what the Default
    // preset later returns to.
    dayBrightness = dayBrightnessDefault = sky->Day.Brightness;
    cloudTone = cloudToneDefault = sky->Clouds.Tone;
    cloudDensity = cloudDensityDefault = sky->Clouds.Density;
    cloudSharpness = cloudSharpnessDefault = sky->Clouds.Sharpness;
}

void SkyWeather::OnFrame() {
    if (!sky) return;
    if (Type != type) {
        // A new preset: aim at it this frame, fade toward it from the next.
        SetTargets();
        type = Type;
        return;
    }
    // This is a share of the gap still left, not of the whole fade: with FadeTime 10 and a frame
    // of 0.02 s it is 0.002, so the approach slows as it nears the target. The clamp keeps a frame
    // longer than FadeTime from overshooting, and a FadeTime of zero or less jumps to the target
    // at once.
    const float f = FadeTime > 0.0f ? std::clamp(engine::Time::Delta() / FadeTime, 0.0f, 1.0f) : 1.0f;
    auto toward = [f](float& value, float target) { value += (target - value) * f; };
    toward(sky->Day.Brightness, dayBrightness);
    toward(sky->Clouds.Tone, cloudTone);
    toward(sky->Clouds.Density, cloudDensity);
    toward(sky->Clouds.Sharpness, cloudSharpness);
}

void SkyWeather::SetTargets() {
    using engine::Random;
    switch (Type) {
        case WeatherType::Custom:
            // Aiming at the present values halts a running fade where it stands.
            dayBrightness = sky->Day.Brightness;
            cloudTone = sky->Clouds.Tone;
            cloudDensity = sky->Clouds.Density;
            cloudSharpness = sky->Clouds.Sharpness;
            break;
        case WeatherType::Default:
            dayBrightness = dayBrightnessDefault;
            cloudTone = cloudToneDefault;
            cloudDensity = cloudDensityDefault;
            cloudSharpness = cloudSharpnessDefault;
            break;
        case WeatherType::Clear:
            dayBrightness = 10.0f;
            cloudTone = 1.5f;
            cloudDensity = 0.0f;
            cloudSharpness = 1.0f;
            break;
        // Random draws in the order tone, density, sharpness.
        case WeatherType::Cloudy:
            dayBrightness = 10.0f;
            cloudTone = Random::Range(1.5f, 2.0f);
            cloudDensity = Random::Range(1.0f, 2.0f);
            cloudSharpness = Random::Range(0.5f, 2.0f);
            break;
        case WeatherType::Stormy:
            dayBrightness = 0.5f;
            cloudTone = Random::Range(0.1f, 0.2f);
            cloudDensity = Random::Range(4.0f, 5.0f);
            cloudSharpness = Random::Range(0.1f, 0.2f);
            break;
        default:
            break;  // an unknown preset leaves the targets as they are
    }
}

}  // namespace world
