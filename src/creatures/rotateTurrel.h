#pragma once
// A tank's turret sweeping back and forth about its vertical axis, 0.2 degrees
// a frame, turning back where its local rotation's y passes ±0.3 (about ±35
// degrees), while its own body is there and kinematic.

#include "engine/core/Component.h"
#include "records/SleepLinks.h"

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
}

namespace creatures {

class rotateTurrel : public engine::Component, public records::WorldSwitch {
public:
    static constexpr float kTurnBack = 0.3f;

    bool isActive = true;
    float speed = 0.2f;  // degrees a frame; its sign is the way it turns
    engine::Ref<engine::Rigidbody> rigidbodyL;

    bool CanSwitch() const override { return true; }
    void SetWorldActive(bool on) override { isActive = on; }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    glm::vec3 rotator{0.0f, 1.0f, 0.0f};
};

}  // namespace creatures
