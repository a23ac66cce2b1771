#pragma once
// The sky's settings, one plain record per aspect; the sky reads them afresh
// every frame, and the clock and weather drivers write them.

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace world {

struct CycleParameters {
    float TimeOfDay = 12.0f;   // hours, 0 to 24
    float JulianDate = 180.0f;  // day of the year, 1 to 365
    float Latitude = 0.0f;   // degrees, north positive
    float Longitude = 0.0f;  // degrees, WEST positive (the clock keeps the time of its 15-degree zone)

    static void DescribeRecord(engine::RecordBuilder<CycleParameters>& r);
};

struct DayParameters {
    float RayleighMultiplier = 1.0f;
    float MieMultiplier = 0.1f;
    float Brightness = 10.0f;
    float Haziness = 0.5f;
    glm::vec4 Color{0.0f, 0.0f, 0.0f, 1.0f};

    static void DescribeRecord(engine::RecordBuilder<DayParameters>& r);
};

struct NightParameters {
    float Haziness = 0.5f;
    glm::vec4 Color{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 HazeColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 CloudColor{0.0f};

    static void DescribeRecord(engine::RecordBuilder<NightParameters>& r);
};

struct SunParameters {
    float LightIntensity = 0.75f;
    float Falloff = 1.25f;
    float Coloring = 0.25f;

    static void DescribeRecord(engine::RecordBuilder<SunParameters>& r);
};

struct MoonParameters {
    float LightIntensity = 0.05f;
    float Phase = 0.0f;  // -1 to 1
    glm::vec4 HaloColor{0.0f, 0.0f, 0.0f, 1.0f};

    static void DescribeRecord(engine::RecordBuilder<MoonParameters>& r);
};

struct CloudParameters {
    float Tone = 1.5f;
    float Shading = 0.5f;
    float Density = 1.0f;
    float Sharpness = 1.0f;
    float Speed1 = 0.5f;
    float Speed2 = 1.0f;
    float Scale1 = 3.0f;
    float Scale2 = 7.0f;

    static void DescribeRecord(engine::RecordBuilder<CloudParameters>& r);
};

// What the weather does to the look of the world, for whatever draws the sky
// and lights the land: a clear day is 0 and 0, a storm nearly 1 and 1.
struct WeatherLook {
    float cloudCover = 0.0f;  // share of the sky the clouds hide
    float darkness = 0.0f;    // share of the daylight they take
};

// Storm clouds are 4 to 5 dense and the storm's day 0.5 bright of a clear 10.
inline WeatherLook LookOf(const DayParameters& day, const CloudParameters& clouds) {
    return {std::clamp(clouds.Density / 4.0f, 0.0f, 1.0f), std::clamp(1.0f - day.Brightness / 10.0f, 0.0f, 1.0f)};
}

// Clouds beyond a fair day's few wash a colour towards its own grey; the dark
// of a storm dims it.
inline glm::vec4 Overcast(const glm::vec4& c, const WeatherLook& look) {
    const float grey = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
    const float wash = std::clamp((look.cloudCover - 0.25f) / 0.75f, 0.0f, 1.0f) * 0.75f;
    const glm::vec3 washed = glm::mix(glm::vec3(c), glm::vec3(grey), wash);
    return {washed * (1.0f - 0.6f * look.darkness), c.a};
}

// The share of the sun's or moon's direct light that comes through the clouds;
// the rest is scattered into the ambient light.
inline float DirectShare(const WeatherLook& look) {
    return (1.0f - 0.3f * std::max(look.cloudCover - 0.25f, 0.0f)) * (1.0f - 0.7f * look.darkness);
}

}  // namespace world
