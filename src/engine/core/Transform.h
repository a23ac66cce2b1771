#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees in 0..360,
// applied as roll (Z), then pitch (X), then yaw (Y).

#include "engine/core/Object.h"
#include "engine/core/OrderedList.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

glm::quat QuatFromEuler(const glm::vec3& degrees);
// Angles in 0..360 (the same rotation may have two forms; the one with pitch in -90..90 is used).
glm::vec3 EulerFromQuat(const glm::quat& q);

class Transform final : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    std::string DebugName() const override;

    SceneObject& GetSceneObject() const { return owner_; }

    // Local pose (relative to the parent).
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 LocalEuler() const { return EulerFromQuat(localRotation); }
    void SetLocalEuler(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 Euler() const { return EulerFromQuat(Rotation()); }
    void SetEuler(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 PointToWorld(const glm::vec3& p) const;
    glm::vec3 DirectionToWorld(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 PointToLocal(const glm::vec3& p) const;
    glm::vec3 DirectionToLocal(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates about a world axis by degrees.
    void RotateWorld(const glm::vec3& axis, float degrees);
    // Turns forward toward `target`, keeping `worldUp` up.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // keepWorldPose: the object stays where it is in the world; otherwise its
    // local pose is kept and it moves with the new parent.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    const OrderedList<Transform>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;
    // Direct child by name (a '/' separated path descends).
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

private:
    SceneObject& owner_;
    Transform* parent_ = nullptr;
    OrderedList<Transform> children_;
    friend class SceneObject;
    friend class Engine;
};

}  // namespace engine
