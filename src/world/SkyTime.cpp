/*
 * Two paths move the sky's hour, and the presence of a DayNightSurvival picks one. Without it
 * OnFrame adds up real time; with it OnLateFrame copies the hour from its angle. Both share the
 * moon and date steps.
 */
#include "world/SkyTime.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "services/GameServices.h"
#include "world/DayNightSurvival.h"
#include "world/Sky.h"

#include <cmath>

namespace world {

ENGINE_COMPONENT(SkyTime, "SkyTime") {
    c.Field("DayLengthInMinutes", &SkyTime::DayLengthInMinutes);
    c.Field("ProgressTime", &SkyTime::ProgressTime);
    c.Field("ProgressDate", &SkyTime::ProgressDate);
    c.Field("ProgressMoonPhase", &SkyTime::ProgressMoonPhase);
}

namespace {
constexpr float kHoursPerDay = 24.0f;
constexpr float kDaysPerMoon = 30.0f;
constexpr float kDaysPerYear = 365.0f;
}  // namespace

// 90 degrees gives 18 and 270 gives 30, wrapped to 6; a negative remainder is lifted by a day.
float SkyTime::HourOfAngle(float degrees) {
    const float hour = std::fmod(12.0f + degrees / 15.0f, kHoursPerDay);
    return hour < 0.0f ? hour + kHoursPerDay : hour;
}

void SkyTime::OnFirstFrame() {
    sky.Reset(GetComponent<Sky>());
    clock.Reset(services::Get<DayNightSurvival>());
}

// Callers have checked sky. At 30 minutes a day, the full range takes 15 real hours.
void SkyTime::StepMoon(float dt) {
    if (!ProgressMoonPhase || DayLengthInMinutes <= 0.0f) return;
    // The phase runs through its range of 2 once a lunar month.
    float& phase = sky->Moon.Phase;
    phase += dt / (DayLengthInMinutes * 60.0f * kDaysPerMoon) * 2.0f;
    if (phase < -1.0f) phase += 2.0f;
    else if (phase > 1.0f) phase -= 2.0f;
}

void SkyTime::NextDate() {
    if (!ProgressDate) return;
    float& date = sky->Cycle.JulianDate;
    date = date < kDaysPerYear ? date + 1.0f : 1.0f;
}

void SkyTime::OnFrame() {
    if (clock || !ProgressTime || !sky || DayLengthInMinutes <= 0.0f) return;
    const float dt = engine::Time::Delta();
    // At 30 minutes a day, one sky hour lasts 75 real seconds.
    sky->Cycle.TimeOfDay += dt / (DayLengthInMinutes * 60.0f / kHoursPerDay);
    StepMoon(dt);
    if (sky->Cycle.TimeOfDay >= kHoursPerDay) {
        sky->Cycle.TimeOfDay = 0.0f;  // the overshoot is dropped
        NextDate();
    }
}

void SkyTime::OnLateFrame() {
    if (!clock || !ProgressTime || !sky) return;
    // The cycle's pace is the sky's, so the moon keeps to the days the player sees.
    if (clock->speed > 0.0f) DayLengthInMinutes = 360.0f / clock->speed / 60.0f;
    const float hour = HourOfAngle(clock->Angle());
    // The first pass only adopts the hour, so a jump from the starting value cannot count as
    // midnight. Afterwards a drop of over 12 hours does: 23.9 to 0.1 advances the date, 14 to 13
    // does not.
    if (following) {
        StepMoon(engine::Time::Delta());
        if (hour < sky->Cycle.TimeOfDay - kHoursPerDay * 0.5f) NextDate();  // past midnight
    }
    sky->Cycle.TimeOfDay = hour;
    following = true;
}

}  // namespace world
