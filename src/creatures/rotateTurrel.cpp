#include "creatures/rotateTurrel.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

namespace creatures {

ENGINE_COMPONENT(rotateTurrel, "rotateTurrel") {
    c.Field("isActive", &rotateTurrel::isActive);
}

void rotateTurrel::OnFirstFrame() {
    rotator = glm::vec3(0.0f, 1.0f, 0.0f);
    speed = 0.2f;
    rigidbodyL.Reset(GetComponent<engine::Rigidbody>());
}

void rotateTurrel::OnFrame() {
    if (!isActive || !rigidbodyL || !rigidbodyL->isKinematic) return;
    engine::Transform& t = GetTransform();
    // Turned back only while still heading outward, so a turret past the edge comes
    // back in rather than flipping its way every frame.
    const float y = t.localRotation.y * (t.localRotation.w < 0.0f ? -1.0f : 1.0f);
    if ((y > kTurnBack && speed > 0.0f) || (y < -kTurnBack && speed < 0.0f)) speed = -speed;
    t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(speed), rotator));
}

}  // namespace creatures
