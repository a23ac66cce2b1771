/*
 * Shoots a shell when a target enters the trigger, and drives it by a force along the fire point's
 * axis. Between shots OnFrame runs the cool-down and watches the parent's rigid body; once that is
 * no longer kinematic, silenced_ stops both.
 */
#include "creatures/fireturrel.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace creatures {

ENGINE_COMPONENT(fireturrel, "fireturrel") {
    MachineGun::Describe(c);
    c.Field("weaponGranade_force", &fireturrel::weaponGranade_force);
    c.Field("weaponGranade_forceH", &fireturrel::weaponGranade_forceH);
    c.Field("weaponGranade_rotation", &fireturrel::weaponGranade_rotation);
}

void fireturrel::OnFirstFrame() {
    canFire = !silenced_;
    // The same seed repeats the same run of random draws.
    random_.Seed(static_cast<std::uint32_t>(seed));
}

void fireturrel::OnTriggerEnter(engine::Collider& other) {
    if (silenced_) return;
    engine::SceneObject* player = Target(other);
    if (player == nullptr) return;
    // Turned before the shot, so the forward direction read below is already the aimed one.
    if (firepoint && firepoint->Parent() != nullptr) firepoint->Parent()->LookAt(player->GetTransform().Position());
    engine::SceneObject* shell = Shoot(GetTransform().Rotation());
    if (shell == nullptr || !firepoint) return;
    const glm::vec3 forward = firepoint->Forward();
    if (auto* body = shell->GetComponent<engine::Rigidbody>()) {
        // The push runs against the fire point's Forward, plus half of weaponGranade_forceH
        // upward: 100 gives 50.
        body->AddForce(-forward * weaponGranade_force + glm::vec3(0.0f, 0.5f, 0.0f) * weaponGranade_forceH);
        if (weaponGranade_rotation != 0.0f) {
            const glm::vec3 spin(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
            body->AddTorque(spin * weaponGranade_rotation);
        }
    }
    shell->GetTransform().LookAt(firepoint->Position() + forward * 5.0f);
}

void fireturrel::OnFrame() {
    if (!isActive || silenced_) return;
    const engine::Transform* tank = GetTransform().Parent();
    const auto* hull = tank != nullptr ? tank->GetSceneObject().GetComponent<engine::Rigidbody>() : nullptr;
    // A hull that is not kinematic is moved by the physics, and that is the sign to fall silent.
    if (hull != nullptr && !hull->isKinematic) {
        silenced_ = true;
        canFire = false;
        if (auto* own = GetComponent<engine::Rigidbody>()) engine::Engine::Get().Destroy(own);
        return;
    }
    CoolDown();
}

}  // namespace creatures
