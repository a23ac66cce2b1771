/*
 * Steers a body by small random impulses toward one waypoint at a time. The first frame gathers
 * the waypoints and picks one, each physics step turns toward it, and touching a waypoint's
 * collider picks again. With no waypoint found, currWP stays empty and the physics step does
 * nothing.
 */
#include "creatures/helicmove.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>

namespace creatures {

ENGINE_COMPONENT(helicmove, "helicmove") {
    c.Field("route", &helicmove::route);
    c.Field("isActive", &helicmove::isActive);
    c.Field("seed", &helicmove::seed);
}

void helicmove::OnFirstFrame() {
    random_.Seed(static_cast<std::uint32_t>(seed));
    rb_.Reset(GetComponent<engine::Rigidbody>());
    if (!route) route.Reset(GetTransform().Parent());
    WP.clear();
    for (engine::SceneObject* o : engine::Engine::Get().FindAllWithTag("WP")) {
        if (route && !o->GetTransform().IsChildOf(route.Get())) continue;
        WP.emplace_back(o);
    }
    PickWaypoint();
    if (currWP) GetTransform().LookAt(currWP->GetTransform().Position());
}

void helicmove::PickWaypoint() {
    if (WP.empty()) return;
    // The draw leaves out its upper bound, which keeps the index in range. The same waypoint may
    // come up twice running.
    currWP = WP[static_cast<size_t>(random_.Range(0, static_cast<int>(WP.size())))];
}

void helicmove::OnPhysicsStep() {
    if (!isActive || !currWP) return;
    const glm::vec3 goal = currWP->GetTransform().Position();
    GetTransform().LookAt(goal);
    // Pushes fall on steps 1, 6, 11 and so on; turning happens on every active step.
    if (++steps_ % 5 != 1 || !rb_) return;
    const glm::vec3 to = goal - GetTransform().Position();
    if (glm::length(to) < 1e-4f) return;
    // The factor is 0 or 1, so some pushes are empty.
    force = glm::normalize(to) * static_cast<float>(random_.Range(0, 2));
    rb_->AddForce(force, engine::ForceMode::Impulse);
}

void helicmove::OnTriggerEnter(engine::Collider& other) {
    if (other.GetSceneObject().CompareTag("WP")) PickWaypoint();
}

void helicmove::SetWorldActive(bool on) {
    isActive = on;
    // Switched off it hangs where it is rather than drifting on.
    if (!on && rb_) rb_->velocity = glm::vec3(0.0f);
}

}  // namespace creatures
