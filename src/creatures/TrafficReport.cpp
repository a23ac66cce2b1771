// The run report's view of the traffic: every car with its kind, where it is,
// how fast it may go, whether it is held by a slow-down volume or pursuing, and
// the alarm's hunters it counts in.
#include "core/Alarm.h"
#include "core/Player.h"
#include "creatures/Car.h"
#include "creatures/spawnbotonwp.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace creatures {
namespace {

// Keeps two decimals, so 12.3456 becomes 12.35.
float Rounded(float v) { return std::round(v * 100.0f) / 100.0f; }

nlohmann::json TrafficSection() {
    // The section is null, not an empty list of cars, when no engine is running.
    if (!engine::Engine::Exists()) return nullptr;
    nlohmann::json cars = nlohmann::json::array();
    for (const Car* car : engine::Engine::Get().FindAll<Car>(true)) {
        const glm::vec3 p = car->GetTransform().Position();
        // Both the agent and the record are optional: a car without them is still listed, with
        // speed and health 0 and onNavMesh false.
        const auto* agent = car->GetComponent<engine::NavAgent>();
        const auto* record = car->GetComponent<core::Player>();
        cars.push_back({{"name", car->Name()},
                        {"police", car->cop},
                        {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}},
                        {"speed", agent != nullptr ? Rounded(agent->speed) : 0.0f},
                        {"onNavMesh", agent != nullptr && agent->IsOnNavMesh()},
                        {"health", record != nullptr ? record->health : 0},
                        {"toPlayer", Rounded(car->distance)},
                        {"slowed", car->inBrakeZone},
                        {"stoppedForPlayer", car->inPlayerZone},
                        {"pursuing", car->pursuing},
                        {"hunting", car->Counted()},
                        {"officerOut", car->spawncop}});
    }
    // Sums what the spawners themselves count as theirs, apart from the cars found above, so the
    // report can show the two side by side.
    int alive = 0;
    for (const spawnbotonwp* s : engine::Engine::Get().FindAll<spawnbotonwp>(true)) alive += s->countbot;
    const core::Alarm* alarm = services::Get<core::Alarm>();
    // Without an alarm in the services its status and hunters are reported as 0.
    return {{"cars", cars},
            {"counted", alive},
            {"alarm", alarm != nullptr ? alarm->status : 0},
            {"hunters", alarm != nullptr ? alarm->aggroCount : 0.0f}};
}

// The lambda runs when the program's static variables are set up, so no other code has to call it
// by name; the bool is there only to give it something to initialise.
const bool registered = [] {
    engine::Application::AddReportSection("traffic", TrafficSection);
    return true;
}();

}  // namespace
}  // namespace creatures
