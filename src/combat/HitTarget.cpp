/*
 * Keeps a tally of hits on each target and lists the tallies in the application's report. Report
 * finds the nearest target at or above the touched object and passes the hit to TakeHit; without
 * one it returns false.
 */
#include "combat/HitTarget.h"

#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

namespace combat {

ENGINE_COMPONENT(HitTarget, "HitTarget") {
    c.Field("hits", &HitTarget::hits);
}

namespace {
// The constant exists for its initialiser, which adds the section without a call from elsewhere.
const bool registered = [] {
    engine::Application::AddReportSection("targets", [] {
        nlohmann::json out = nlohmann::json::array();
        // With no engine the section is an empty array.
        if (!engine::Engine::Exists()) return out;
        for (const HitTarget* t : engine::Engine::Get().FindAll<HitTarget>(true)) {
            out.push_back({{"name", t->Name()}, {"hits", t->hits}, {"damage", t->damageTaken}, {"lastBy", t->lastBy}});
        }
        return out;
    });
    return true;
}();
}  // namespace

bool HitTarget::Report(engine::SceneObject& touched, int damage, const std::string& by) {
    HitTarget* target = touched.GetComponentInParent<HitTarget>();  // the object itself first
    if (target == nullptr) return false;
    target->TakeHit(damage, by);
    return true;
}

void HitTarget::TakeHit(int damage, const std::string& by) {
    ++hits;
    damageTaken += damage;
    lastBy = by;
}

}  // namespace combat
