/*
 * Answers clock queries from one shared TimeState, kept in doubles and narrowed to float only on
 * return. During a physics step, Delta and SinceStart switch to the fixed-step values, so one
 * piece of calling code reads the right clock in either place.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

TimeState& Time::State() {
    static TimeState state;
    return state;
}

float Time::Delta() { return static_cast<float>(State().inPhysicsStep ? State().fixedStep : State().delta); }
float Time::UnscaledDelta() { return static_cast<float>(State().unscaledDelta); }
float Time::Scale() { return static_cast<float>(State().timeScale); }
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void Time::SetScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::FixedStep() { return static_cast<float>(State().fixedStep); }
// A zero or negative step is ignored and the previous one stays.
void Time::SetFixedStep(float step) {
    if (step > 0.0f) State().fixedStep = step;
}
float Time::SinceStart() { return static_cast<float>(State().inPhysicsStep ? State().fixedTime : State().time); }
float Time::RealSinceStartup() { return static_cast<float>(State().realtime); }
long long Time::FrameCount() { return State().frameCount; }
bool Time::InPhysicsStep() { return State().inPhysicsStep; }

}  // namespace engine
