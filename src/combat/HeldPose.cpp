/*
 * Offsets a held model from the pose it had when created. Each setter, callable by name, stores
 * one axis and rebuilds the whole pose from the rest values.
 */
#include "combat/HeldPose.h"

#include "combat/WeaponController.h"
#include "engine/core/ClassRegistry.h"

#include <glm/gtc/quaternion.hpp>

namespace combat {

ENGINE_COMPONENT(HeldPose, "HeldPose") {
    c.Method("Pitch", &HeldPose::Pitch);
    c.Method("Yaw", &HeldPose::Yaw);
    c.Method("Roll", &HeldPose::Roll);
    c.Method("Forward", &HeldPose::Forward);
    c.Method("Lift", &HeldPose::Lift);
    c.Method("Side", &HeldPose::Side);
}

void HeldPose::OnCreate() {
    restPosition_ = GetTransform().localPosition;
    restRotation_ = GetTransform().localRotation;
}

void HeldPose::Pitch(float degrees) { turn_.x = degrees, Apply(); }
void HeldPose::Yaw(float degrees) { turn_.y = degrees, Apply(); }
void HeldPose::Roll(float degrees) { turn_.z = degrees, Apply(); }
void HeldPose::Forward(float metres) { shift_.z = metres, Apply(); }
void HeldPose::Lift(float metres) { shift_.y = metres, Apply(); }
void HeldPose::Side(float metres) { shift_.x = metres, Apply(); }

// Starts from rest each time, so offsets replace and do not add up: Lift(0.1) then Lift(0.2) gives
// 0.2. The turn is multiplied on the right, about the axes of the rest pose.
void HeldPose::Apply() {
    engine::Transform& t = GetTransform();
    t.localPosition = restPosition_ + shift_;
    t.localRotation = restRotation_ * glm::quat(glm::radians(turn_));
}

}  // namespace combat
