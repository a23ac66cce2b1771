/*
 * The trigger callback does the shooting: it stores the direction to the target in force, spawns a
 * projectile with the gun's own rotation and pushes it along force. The frame callback runs the
 * cooldown, and only while isActive is set.
 */
#include "creatures/helicfire.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace creatures {

ENGINE_COMPONENT(helicfire, "helicfire") {
    MachineGun::Describe(c);
    c.Field("force", &helicfire::force);
}

void helicfire::OnFirstFrame() {
    canFire = true;
    isActive = true;
    random_.Seed(static_cast<std::uint32_t>(seed));
}

void helicfire::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject* player = Target(other);
    if (player == nullptr) return;
    const glm::vec3 from = GetTransform().Position();
    const glm::vec3 to = player->GetTransform().Position() - from;
    // Within 0.0001 units there is no usable direction to normalize, so the shot goes straight
    // down.
    force = glm::length(to) > 1e-4f ? glm::normalize(to) : glm::vec3(0.0f, -1.0f, 0.0f);
    engine::SceneObject* bullet = Shoot(GetTransform().Rotation());
    if (auto* body = bullet != nullptr ? bullet->GetComponent<engine::Rigidbody>() : nullptr) {
        // force has length 1 here, so the draw alone sets the impulse's strength.
        body->AddForce(force * static_cast<float>(random_.Range(10, 50)), engine::ForceMode::Impulse);
    }
}

void helicfire::OnFrame() {
    if (isActive) CoolDown();
}

}  // namespace creatures
