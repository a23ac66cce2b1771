/*
 * Ends routines: by an exception, by Stop, or by destroying the coroutine frame along with its
 * RoutineState.
 */
#include "engine/core/Routine.h"

#include "engine/log/Log.h"

#include <exception>

namespace engine {

void RoutinePromise::unhandled_exception() {
    // A failing routine ends; the frame goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine stopped: {0}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    // Only sets the flag; the coroutine frame lives until the last owner of the state lets go.
    if (auto s = state_.lock()) s->finished = true;
}

}  // namespace engine
