/*
 * Adds a section to the application's report during static initialization. Its callback finds the
 * probe components in the engine and collects one JSON object from each into an array.
 */
#include "engine/app/ReportProbe.h"

#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

namespace engine {

ENGINE_COMPONENT(ReportProbe, "ReportProbe") {}

namespace {
nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Exists only for its initializer's side effect, so the section is added without anyone calling
// into here.
const bool registered = [] {
    Application::AddReportSection("probes", [] {
        nlohmann::json out = nlohmann::json::array();
        // With no engine the section is an empty array rather than null.
        if (!Engine::Exists()) return out;
        for (ReportProbe* p : Engine::Get().FindAll<ReportProbe>(true)) out.push_back(p->Describe());
        return out;
    });
    return true;
}();
}  // namespace

nlohmann::json ReportProbe::Describe() const {
    nlohmann::json j;
    j["name"] = Name();
    j["position"] = Vec(GetTransform().Position());
    // A component the object lacks leaves its keys out, so readers must test for a key instead of
    // expecting a zero.
    if (const auto* capsule = GetComponent<CharacterCapsule>()) j["grounded"] = capsule->isGrounded;
    if (const auto* body = GetComponent<Rigidbody>()) j["speed"] = glm::length(body->velocity);
    if (const auto* agent = GetComponent<NavAgent>()) {
        j["destination"] = Vec(agent->Destination());
        j["remainingDistance"] = agent->RemainingDistance();
        j["stoppingDistance"] = agent->stoppingDistance;
    }
    return j;
}

}  // namespace engine
