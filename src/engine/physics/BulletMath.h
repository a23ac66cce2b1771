#pragma once
// Conversions between the engine's GLM types and Bullet's. Internal to the physics folder.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bullet {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A pose without scale: position and rotation.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const Pose& o) const { return position == o.position && rotation == o.rotation; }
    btTransform ToBt() const { return btTransform(bullet::ToBt(rotation), bullet::ToBt(position)); }
    static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
    // This pose expressed in the frame of `parent`.
    Pose RelativeTo(const Pose& parent) const {
        const glm::quat inv = glm::inverse(parent.rotation);
        return {inv * (position - parent.position), glm::normalize(inv * rotation)};
    }
};

}  // namespace engine::bullet
