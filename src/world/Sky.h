#pragma once
// The sky's state: one record of each kind, which the clock (SkyTime) and the
// weather (SkyWeather) drivers change every frame. The dome follows the camera
// through SkyCamera.

#include "engine/core/Component.h"
#include "world/SkyParameters.h"

namespace world {

class Sky : public engine::Component {
public:
    CycleParameters Cycle;
    DayParameters Day;
    NightParameters Night;
    SunParameters Sun;
    MoonParameters Moon;
    CloudParameters Clouds;
};

}  // namespace world
