/*
 * Advances the clock, moon phase and date held in the Sky on the same object, scaling real seconds
 * by the length of a game day. ProgressTime gates all three, and the date moves only when the
 * clock passes midnight.
 */
#include "world/SkyTime.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "world/Sky.h"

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

void SkyTime::OnFirstFrame() { sky.Reset(GetComponent<Sky>()); }

void SkyTime::OnFrame() {
    if (!ProgressTime || !sky || DayLengthInMinutes <= 0.0f) return;
    const float dt = engine::Time::Delta();
    const float daySeconds = DayLengthInMinutes * 60.0f;
    // With a 10-minute day, 600 / 24 = 25 real seconds make one game hour.
    sky->Cycle.TimeOfDay += dt / (daySeconds / kHoursPerDay);
    if (ProgressMoonPhase) {
        // The phase runs through its range of 2 once a lunar month.
        float& phase = sky->Moon.Phase;
        phase += dt / (daySeconds * kDaysPerMoon) * 2.0f;
        // Wraps by the full range, keeping the overshoot: 1.01 becomes -0.99.
        if (phase < -1.0f) phase += 2.0f;
        else if (phase > 1.0f) phase -= 2.0f;
    }
    if (sky->Cycle.TimeOfDay >= kHoursPerDay) {
        sky->Cycle.TimeOfDay = 0.0f;  // the overshoot is dropped
        if (ProgressDate) {
            float& date = sky->Cycle.JulianDate;
            // Day 365 is followed by day 1.
            date = date < kDaysPerYear ? date + 1.0f : 1.0f;
        }
    }
}

}  // namespace world
