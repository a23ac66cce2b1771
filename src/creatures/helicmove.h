#pragma once
// A helicopter flying between waypoints: it faces the one it flies to and is
// nudged toward it every fifth physics step; reaching one (a "WP" collider in
// its volume) picks the next at random. Its waypoints are the "WP"-tagged
// objects under its route (its own parent when none is set): the road's
// waypoints carry the same tag, and a helicopter must not fly to the road.

#include "creatures/Machines.h"
#include "engine/core/Component.h"
#include "records/SleepLinks.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Rigidbody;
}

namespace creatures {

class helicmove : public engine::Component, public records::WorldSwitch {
public:
    std::vector<engine::Ref<engine::SceneObject>> WP;
    engine::Ref<engine::SceneObject> currWP;
    engine::Ref<engine::Transform> route;
    glm::vec3 force{0.0f};
    bool isActive = true;
    int seed = 1;

    bool CanSwitch() const override { return true; }
    void SetWorldActive(bool on) override;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PickWaypoint();

    engine::Ref<engine::Rigidbody> rb_;
    MachineRandom random_;
    long long steps_ = 0;
};

}  // namespace creatures
