/*
 * Turns the rotor by speed degrees each frame and scales its sound by the same speed, so both fade
 * together once the parent body is non-kinematic and under gravity.
 */
#include "creatures/rotateHelic.h"

#include "creatures/Machines.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

namespace creatures {

ENGINE_COMPONENT(rotateHelic, "rotateHelic") {
    c.Field("sound", &rotateHelic::sound);
}

void rotateHelic::OnFirstFrame() {
    speed = 12.0f;
    body_.Reset(GetComponentInParent<engine::Rigidbody>());
    if (sound && !sound->IsPlaying()) sound->Play();
}

void rotateHelic::OnFrame() {
    const bool downed = body_ && !body_->isKinematic && body_->useGravity;
    // Falls 12, 11.76, 11.52 and so on, to about half after 35 frames.
    if (downed) speed *= 0.98f;
    engine::Transform& t = GetTransform();
    t.localRotation = glm::normalize(t.localRotation * glm::angleAxis(glm::radians(speed), glm::vec3(0.0f, 1.0f, 0.0f)));
    // At full speed the last factor is 12 / 12 = 1, leaving distance alone to set the volume.
    if (sound) sound->volume = HeardVolume(t.Position(), kHeardWithin, kSilentFrom) * speed / 12.0f;
}

}  // namespace creatures
