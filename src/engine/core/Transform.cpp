/*
 * Stores only the local pose and derives world values on demand by recursing through the parents,
 * so nothing cached can go stale when an ancestor moves. World setters do the reverse, converting
 * into the parent's space before writing the local fields. Parent pointers and child lists
 * describe the same tree from both ends, and SetParent changes them together before telling the
 * owning object.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The rightmost factor acts first, so the product rolls, then pitches, then yaws. EulerFromQuat
// relies on this exact order.
glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

namespace {
// fmod keeps the sign, so -90 gives -90 and then 270. Values from 359.9995 up become 0, so a tiny
// negative rounding error does not read as almost a full turn.
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9995f) w = 0.0f;
    return w;
}
}  // namespace

// Pitch comes from asin and so lies in -90..90: an input pitch of 100 returns as 80, with yaw and
// roll each turned by 180.
glm::vec3 EulerFromQuat(const glm::quat& qIn) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from it.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; element (row 1, col 2) = -sin(pitch)
    const float sx = -m[2][1];
    float pitch, yaw, roll;
    // Near ±90 degrees of pitch the terms used for yaw and roll all shrink towards zero, and atan2
    // would return noise.
    if (std::fabs(sx) < 0.99999f) {
        pitch = std::asin(std::clamp(sx, -1.0f, 1.0f));
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold roll into yaw.
        pitch = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With roll taken as 0, the first matrix column is (cos yaw, 0, -sin yaw), which gives yaw
        // at any pitch.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

std::string Transform::DebugName() const { return owner_.DebugName(); }

// Points are scaled first, then rotated, then moved, so the translation is unaffected by this
// object's own scale.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    return parent_ != nullptr ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Transform::Position() const {
    return parent_ != nullptr ? parent_->PointToWorld(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ != nullptr ? parent_->PointToLocal(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation : localRotation;
}

// Solves parent * local = world for local. Normalizing stops rounding drift from building up over
// repeated updates.
void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->Rotation()) * world)
                                       : glm::normalize(world);
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
    return parent_ != nullptr ? parent_->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::PointToWorld(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::PointToLocal(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

// Multiplying on the left turns about the world axis; on the right it would be the object's own
// axis. The axis may have any length but zero.
void Transform::RotateWorld(const glm::vec3& axis, float degrees) {
    SetRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(axis)) * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - Position();
    // A target at the object's own position gives no direction to normalize, so the rotation is
    // left as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    if (parent != nullptr && parent->IsChildOf(this)) return;  // would make a loop
    // The world pose must be read before relinking, because these getters go through parent_.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();
    if (parent_ != nullptr) parent_->children_.Erase(this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.PushBack(this);
    if (keepWorldPose) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
        // Divides by the parent's size and then restores its sign: world scale 6 under a parent
        // scale of -2 gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again. The lower bound avoids
        // division by zero.
        localScale = scale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    owner_.OnParentChanged(wasActive);
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

// Without a slash the whole path is the head. Siblings may share a name: for "Arm/Hand", if the
// first Arm has no Hand, the search goes on to the next Arm.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name == head) {
            if (slash == std::string_view::npos) return c;
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

int Transform::SiblingIndex() const {
    if (parent_ == nullptr) return owner_.RootIndex();
    return static_cast<int>(parent_->children_.IndexOf(this));
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        owner_.SetRootIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    // Removal comes before clamping, so the index counts positions among the other siblings. With
    // four siblings, index 9 is clamped to 3, the end of the remaining three; SetAsLastSibling
    // relies on this.
    sib.Erase(this);
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.Insert(static_cast<size_t>(index), this);
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

}  // namespace engine
