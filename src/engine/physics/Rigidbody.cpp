/*
 * Collects what code asks of a body and leaves the simulation to the physics world. Pushes are
 * only added up in the private accumulators; the world applies them at its next step and then sets
 * them to zero. Enabling and disabling join and leave the world, and moves go through the
 * transform, where the next sync picks them up.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtx/norm.hpp>

namespace engine {

ENGINE_COMPONENT(Rigidbody, "Rigidbody") {
    c.Field("mass", &Rigidbody::mass);
    c.Field("isKinematic", &Rigidbody::isKinematic);
    c.Field("useGravity", &Rigidbody::useGravity);
    c.Field("velocity", &Rigidbody::velocity);
    c.Field("angularVelocity", &Rigidbody::angularVelocity);
    c.Field("drag", &Rigidbody::drag);
    c.Field("angularDrag", &Rigidbody::angularDrag);
    c.Field("interpolate", &Rigidbody::interpolate);
    c.Field("freezeRotation", &Rigidbody::freezeRotation);
    c.Field("freezeRotationX", &Rigidbody::freezeRotationX);
    c.Field("freezeRotationY", &Rigidbody::freezeRotationY);
    c.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    c.Field("freezePositionX", &Rigidbody::freezePositionX);
    c.Field("freezePositionY", &Rigidbody::freezePositionY);
    c.Field("freezePositionZ", &Rigidbody::freezePositionZ);
    c.Method("WakeUp", &Rigidbody::WakeUp);
}

// The world clears registered_ when it is destroyed first, so a body that outlives it does nothing
// here.
Rigidbody::~Rigidbody() {
    if (registered_) {
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RemoveBody(*this);
    }
}

// A component that is present but switched off is passed over, so callers get only a body that has
// joined the world.
Rigidbody* Rigidbody::On(const SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body != nullptr && body->registered_) return body;
    }
    return nullptr;
}

void Rigidbody::OnEnable() { PhysicsWorld::Ensure().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RemoveBody(*this);
}

// The two modes that ignore mass are multiplied by it here, because the world divides by it later:
// a velocity change of 3 on mass 2 is stored as an impulse of 6 and comes out as 3.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: impulse_ += force * mass; break;
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    AddForce(force, mode);
    const glm::vec3 arm = position - WorldCenterOfMass();
    const glm::vec3 scale = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? glm::vec3(mass)
                                                                                                   : glm::vec3(1.0f);
    // A force of (0, 0, 10) at an arm of (1, 0, 0) gives a moment of (0, -10, 0). At the centre of
    // mass the arm is zero and no turning results.
    const glm::vec3 moment = glm::cross(arm, force * scale);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) torque_ += moment;
    else angularImpulse_ += moment;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Impulse: angularImpulse_ += torque; break;
        // Whatever the inertia: an angular acceleration over the step, or a change at once.
        case ForceMode::Acceleration: angularVelocityChange_ += torque * Time::FixedStep(); break;
        // Kept apart from angularImpulse_, which Bullet would scale by the inertia; this sum is
        // added straight to the angular velocity.
        case ForceMode::VelocityChange: angularVelocityChange_ += torque; break;
    }
}

// Takes effect on the transform at once. For a kinematic body the next step turns the distance
// into speed: 0.1 metres over a step of 0.02 pushes at 5 metres per second.
void Rigidbody::MovePosition(const glm::vec3& position) { GetTransform().SetPosition(position); }

void Rigidbody::MoveRotation(const glm::quat& rotation) { GetTransform().SetRotation(rotation); }

// Spinning at (0, 2, 0), a point at (1, 0, 0) from the centre gains (0, 0, -2) on top of the
// body's own velocity.
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& point) const {
    return velocity + glm::cross(angularVelocity, point - WorldCenterOfMass());
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* rb = object_ != nullptr ? object_->RigidBody() : nullptr;
    return rb != nullptr && object_->dynamic && rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* rb = object_ != nullptr ? object_->RigidBody() : nullptr) rb->activate(true);
}

}  // namespace engine
