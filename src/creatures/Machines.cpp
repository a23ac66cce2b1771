/*
 * Gives the machines bounded random draws, a distance-based volume and the gun's firing cycle. A
 * gun asks Target whether it may fire, Shoot then clears canFire and winds up i, and repeated
 * calls to CoolDown set canFire again.
 */
#include "creatures/Machines.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace creatures {

int MachineRandom::Range(int lo, int hi) {
    // An empty range must not reach the distribution, whose bounds may not cross. A range of one
    // value, such as 3 to 4, also returns here without advancing the stream.
    if (hi <= lo + 1) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(rng_);
}

float MachineRandom::Range(float lo, float hi) {
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

float HeardVolume(const glm::vec3& at, float full, float silent) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return 0.0f;
    const float d = glm::distance(camera->GetTransform().Position(), at);
    if (d <= full) return 1.0f;
    if (d >= silent) return 0.0f;
    // With full 10 and silent 50, a distance of 30 gives 1 - 20 / 40 = 0.5. If silent is not above
    // full, one of the returns above is taken first, so the divisor is never zero.
    return 1.0f - (d - full) / (silent - full);
}

engine::SceneObject* MachineGun::Target(const engine::Collider& other) const {
    engine::SceneObject& o = other.GetSceneObject();
    if (!o.CompareTag("Player") || !canFire || !isActive) return nullptr;
    return &o;
}

engine::SceneObject* MachineGun::Shoot(const glm::quat& rotation) {
    engine::Log::InfoAt(this, "Fire");
    canFire = false;
    i = kCoolDown;
    ++shots_;
    if (shotSound) shotSound->PlayOneShot(shotSound->clip);
    // By now the shot is counted, heard and cooling down, so a gun with no template or fire point
    // does all that and returns null.
    if (!bulletTemplate || !firepoint) return nullptr;
    const glm::vec3 at = firepoint->Position() - firepoint->Forward() * 10.0f;
    return engine::Engine::Get().Instantiate(bulletTemplate, at, rotation);
}

void MachineGun::CoolDown() {
    i -= 1;
    // After a shot i is 40, so the fortieth call re-arms the gun. Later calls keep lowering i
    // below zero, and the canFire test keeps them from logging again.
    if (i <= 0 && !canFire) {
        canFire = true;
        engine::Log::DebugAt(this, "CanFire");
    }
}

}  // namespace creatures
