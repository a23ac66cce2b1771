/*
 * Gives components their switch, their names and their timed calls. Timers are routines run by the
 * Engine: Repeat and CallLater start one loop with different rates and keep its handle in
 * repeats_, which IsRepeating reads and CancelRepeats stops.
 */
#include "engine/core/Component.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

std::string Component::DebugName() const {
    return ClassName() + (owner_ != nullptr ? " on " + owner_->DebugName() : std::string());
}

std::string Component::ClassName() const { return classInfo != nullptr ? classInfo->name : std::string(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the object is live only the flag changes; MakeLive reads it later.
    if (owner_ != nullptr && owner_->live_) Engine::Get().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Get().StartRoutine(this, std::move(routine)); }

void Component::StopAllRoutines() {
    Engine::Get().StopRoutinesOf(this);
    repeats_.clear();
}

namespace {
Routine RepeatRoutine(std::function<void()> fn, float delay, float rate) {
    co_await WaitSeconds(delay);
    while (true) {
        fn();
        // A rate of 0, as CallLater passes, ends the loop after one call.
        if (rate <= 0.0f) co_return;
        co_await WaitSeconds(rate);
    }
}
}  // namespace

void Component::Repeat(std::function<void()> fn, float delay, float rate) {
    std::erase_if(repeats_, [](const RoutineHandle& h) { return !h.IsRunning(); });
    repeats_.push_back(StartRoutine(RepeatRoutine(std::move(fn), delay, rate)));
}

void Component::CallLater(std::function<void()> fn, float delay) {
    std::erase_if(repeats_, [](const RoutineHandle& h) { return !h.IsRunning(); });
    repeats_.push_back(StartRoutine(RepeatRoutine(std::move(fn), delay, 0.0f)));
}

bool Component::IsRepeating() const {
    for (const auto& h : repeats_) {
        if (h.IsRunning()) return true;
    }
    return false;
}

void Component::CancelRepeats() {
    // Clearing the handles alone would stop nothing, as the engine's own list holds the routines
    // too.
    for (auto& h : repeats_) h.Stop();
    repeats_.clear();
}

}  // namespace engine
