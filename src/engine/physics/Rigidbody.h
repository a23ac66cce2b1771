#pragma once
// A simulated body. Its colliders are the non-trigger colliders on its object
// and on descendants without a body of their own; its centre of mass is the
// object's origin. After each physics step it writes the simulated pose to its
// transform and the velocities to its fields. Code may write `velocity` and
// `angularVelocity` (taken at the next step) and move the transform (a teleport).
// A kinematic body is moved only by code (its transform, MovePosition) and
// pushes dynamic bodies out of its way.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <utility>

namespace engine {

struct PhysicsObject;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the step
    Acceleration,    // metres per second², whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

template <>
struct EnumNames<ForceMode> {
    static constexpr bool defined = true;
    static std::array<std::pair<ForceMode, const char*>, 4> Get() {
        return {{{ForceMode::Force, "Force"},
                 {ForceMode::Acceleration, "Acceleration"},
                 {ForceMode::Impulse, "Impulse"},
                 {ForceMode::VelocityChange, "VelocityChange"}}};
    }
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};         // metres per second
    glm::vec3 angularVelocity{0.0f};  // radians per second about world axes
    float drag = 0.0f;                // share of the velocity lost per second
    float angularDrag = 0.05f;
    bool interpolate = false;         // recorded; poses are written once per step
    bool freezeRotation = false;      // all three axes
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force plus the torque it makes about the centre of mass.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
    void AddImpulseAtPoint(const glm::vec3& impulse, const glm::vec3& point) {
        AddForceAtPosition(impulse, point, ForceMode::Impulse);
    }
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the object (for kinematic bodies; a dynamic body is teleported).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    glm::vec3 WorldCenterOfMass() const { return GetTransform().Position(); }
    // Velocity of the body at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& point) const;
    bool IsSleeping() const;
    void WakeUp();
    // Simulated now (switched on and on an active object).
    bool InWorld() const { return registered_; }
    // The simulated body on `o`, or none.
    static Rigidbody* On(const SceneObject& o);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    // Accumulated since the last step, world space.
    glm::vec3 force_{0.0f}, impulse_{0.0f}, torque_{0.0f}, angularImpulse_{0.0f}, angularVelocityChange_{0.0f};
    // What the world wrote last; a different value was written by code.
    glm::vec3 writtenVelocity_{0.0f}, writtenAngularVelocity_{0.0f};
    bool registered_ = false;
    PhysicsObject* object_ = nullptr;
    friend class PhysicsWorld;
};

}  // namespace engine
