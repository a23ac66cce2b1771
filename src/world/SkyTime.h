#pragma once
// Advances the sky's clock, the moon's phase and the calendar date.

#include "engine/core/Component.h"

namespace world {

class Sky;

class SkyTime : public engine::Component {
public:
    float DayLengthInMinutes = 30.0f;  // real minutes per 24-hour sky day
    bool ProgressTime = true;
    bool ProgressDate = true;
    bool ProgressMoonPhase = true;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<Sky> sky;
};

}  // namespace world
