#pragma once
// Advances the sky's clock, the moon's phase and the calendar date. With the
// survival day-night cycle in the scene the sky keeps that cycle's hour and
// pace, so the two never disagree and a restored save sets both.

#include "engine/core/Component.h"

namespace world {

class DayNightSurvival;
class Sky;

class SkyTime : public engine::Component {
public:
    float DayLengthInMinutes = 30.0f;  // real minutes per 24-hour sky day
    bool ProgressTime = true;
    bool ProgressDate = true;
    bool ProgressMoonPhase = true;

    // The sky hour of a day-night sun angle (0 noon, 180 midnight).
    static float HourOfAngle(float degrees);

    void OnFirstFrame() override;
    void OnFrame() override;
    // After the day-night cycle has turned this frame.
    void OnLateFrame() override;

private:
    void StepMoon(float dt);
    void NextDate();

    engine::Ref<Sky> sky;
    engine::Ref<DayNightSurvival> clock;
    bool following = false;  // the hour was taken from the clock at least once
};

}  // namespace world
