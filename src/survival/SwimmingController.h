#pragma once
// The player's depth in water: while the body is inside a volume on the "Water"
// layer it follows how far the feet are below the surface and switches between
// wading (slowed), swimming and diving. It swaps the Jump and Dive buttons, plays
// the swimming sound and halves the body's animation speed while swimming. The
// first-person controller reads the four flags to move the body in water.

#include "engine/core/Component.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"

#include <string>

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
}  // namespace engine

namespace survival {

// The water surface the swimming is measured from, when the controller is not
// given one: the object its waterObjectName names, found by the wiring.
struct WaterSurface : services::Key<engine::SceneObject> {};

class SwimmingController : public engine::Component {
public:
    engine::Ref<engine::Transform> playerTrf;  // its own transform when not set
    engine::Ref<engine::Transform> waterTrf;   // the object named waterObjectName when not set
    std::string waterObjectName{services::names::kWater};
    float slowingDeepness = 0.5f;
    float swimmingDeepness = 1.0f;
    float divingDeepness = 2.0f;
    bool inWater = false;
    bool isSlowed = false;
    bool isSwimming = false;
    bool isDiving = false;
    engine::Ref<engine::AudioSource> swim;
    engine::Ref<engine::SceneObject> DiveButton, JumpButton, AttackButton, InventoryButton;

    void ChangeSwimmingState(bool toState);
    void ChangeDivingState(bool toState);
    void ChangeSlowedState(bool toState) { isSlowed = toState; }
    // Half-speed animation while swimming.
    void SpeedChange(bool on);

    // The surface level the depths are measured from.
    float WaterY() const { return _waterY; }

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    int waterVolumes_ = 0;  // water volumes the body is in: the sea and the fishing spots over it overlap
    static bool IsWater(const engine::Collider& other);

    float _waterY = 0.0f;
    float height = 0.0f;
};

}  // namespace survival
