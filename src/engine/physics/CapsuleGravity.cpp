/*
 * Builds up a vertical speed from gravity each physics step and moves the capsule on the same
 * object by it; the grounded flag that Move leaves behind decides when the speed starts over.
 */
#include "engine/physics/CapsuleGravity.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"

namespace engine {

ENGINE_COMPONENT(CapsuleGravity, "CapsuleGravity") { c.Field("gravityMultiplier", &CapsuleGravity::gravityMultiplier); }

void CapsuleGravity::OnPhysicsStep() {
    CharacterCapsule* capsule = GetComponent<CharacterCapsule>();
    if (capsule == nullptr) return;
    const float dt = Time::Delta();
    fallSpeed_ += Physics::Gravity().y * gravityMultiplier * dt;
    // Move takes a displacement, so the speed is multiplied by the step once more.
    capsule->Move(glm::vec3(0.0f, fallSpeed_ * dt, 0.0f));
    if (capsule->isGrounded) fallSpeed_ = -1.0f;  // a small push keeps it pressed to the ground
}

}  // namespace engine
