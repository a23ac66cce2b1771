#pragma once
// Pushes the Rigidbody of its object each physics step: `force` and `torque`
// in world axes, `relativeForce` and `relativeTorque` in the object's own axes.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class ConstantForce : public Component {
public:
    glm::vec3 force{0.0f};
    glm::vec3 relativeForce{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 relativeTorque{0.0f};

    void OnPhysicsStep() override;
};

}  // namespace engine
