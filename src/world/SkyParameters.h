#pragma once
// The sky's settings, one plain record per aspect; the sky reads them afresh
// every frame, and the clock and weather drivers write them.

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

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

}  // namespace world
