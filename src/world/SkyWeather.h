/*
 * Declares a component steered through its public fields: set Type and the next frame picks the
 * targets, which later frames approach at a pace set by FadeTime.
 */
#pragma once
// Fades the sky's brightness and clouds toward the values of a weather preset.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace world {

class Sky;

class SkyWeather : public engine::Component {
public:
    enum class WeatherType { Custom = 0, Default = 1, Clear = 2, Cloudy = 3, Stormy = 4 };

    float FadeTime = 10.0f;  // seconds
    WeatherType Type = WeatherType::Default;

    // The value being faded toward, which can differ from what the sky shows now.
    float TargetBrightness() const { return dayBrightness; }

    void OnEnable() override;
    void OnFrame() override;

private:
    void SetTargets();

    // Starts at Custom while Type starts at Default, so the first frame with a sky sees a change
    // and applies the preset.
    WeatherType type = WeatherType::Custom;  // the preset last applied
    engine::Ref<Sky> sky;
    float dayBrightnessDefault = 0.0f, cloudToneDefault = 0.0f, cloudDensityDefault = 0.0f,
          cloudSharpnessDefault = 0.0f;
    float dayBrightness = 0.0f, cloudTone = 0.0f, cloudDensity = 0.0f, cloudSharpness = 0.0f;
};

}  // namespace world

template <>
struct engine::EnumNames<world::SkyWeather::WeatherType> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<world::SkyWeather::WeatherType, const char*>>& Get();
};
