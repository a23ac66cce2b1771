/*
 * Joins the world-axis and object-axis parts into one force and one torque and adds them to the
 * object's body at each physics step.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_COMPONENT(ConstantForce, "ConstantForce") {
    c.Field("force", &ConstantForce::force);
    c.Field("relativeForce", &ConstantForce::relativeForce);
    c.Field("torque", &ConstantForce::torque);
    c.Field("relativeTorque", &ConstantForce::relativeTorque);
}

void ConstantForce::OnPhysicsStep() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (body == nullptr || !body->InWorld()) return;
    const Transform& t = GetTransform();
    // The relative parts are converted anew each step, so they turn with the object.
    body->AddForce(force + t.DirectionToWorld(relativeForce));
    body->AddTorque(torque + t.DirectionToWorld(relativeTorque));
}

}  // namespace engine
