/*
 * Hands the authored destination to the NavAgent on the same object once, on the first frame; a
 * missing agent is logged as an error, a refused destination as a warning.
 */
#include "engine/navigation/NavGoal.h"

#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

ENGINE_COMPONENT(NavGoal, "NavGoal") { c.Field("destination", &NavGoal::destination); }

void NavGoal::OnFirstFrame() {
    NavAgent* agent = GetComponent<NavAgent>();
    if (agent == nullptr) {
        Log::ErrorAt(this, "NavGoal needs a NavAgent on the same object");
        return;
    }
    if (!agent->SetDestination(destination)) {
        Log::WarningAt(this, "No way to ({0}, {1}, {2})", destination.x, destination.y, destination.z);
    }
}

}  // namespace engine
