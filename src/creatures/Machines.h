#pragma once
// What the island's machines share: a random stream of their own (so a boat, a
// helicopter or a tank draws nothing from the game's stream and the animals
// spawn as they did without them), the gun's fire and cool-down, and a sound
// heard by its distance from the camera.

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "records/SleepLinks.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <random>

namespace engine {
class Collider;
class SceneObject;
class Transform;
}  // namespace engine

namespace creatures {

class MachineRandom {
public:
    explicit MachineRandom(std::uint32_t seed = 1) : rng_(seed) {}
    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    // A whole number from lo up to but excluding hi (lo when the range is empty).
    int Range(int lo, int hi);
    float Range(float lo, float hi);

private:
    std::mt19937 rng_;
};

// 1 within `full` metres of the main camera, 0 from `silent` on, falling off between.
float HeardVolume(const glm::vec3& at, float full, float silent);

// A machine's gun: a projectile when the player walks into its volume, then a
// cool-down of kCoolDown frames. The world's switch holds it (isActive).
class MachineGun : public engine::Component, public records::WorldSwitch {
public:
    static constexpr int kCoolDown = 40;

    engine::Template bulletTemplate;
    engine::Ref<engine::Transform> firepoint;
    engine::Ref<engine::AudioSource> shotSound;
    bool canFire = true;
    int i = 0;  // frames of cool-down left
    bool isActive = true;
    int seed = 1;

    bool CanSwitch() const override { return true; }
    void SetWorldActive(bool on) override { isActive = on; }
    // Rounds fired so far.
    int Shots() const { return shots_; }

    template <typename T>
    static void Describe(engine::ClassBuilder<T>& c) {
        c.Field("bulletTemplate", &MachineGun::bulletTemplate);
        c.Field("firepoint", &MachineGun::firepoint);
        c.Field("shotSound", &MachineGun::shotSound);
        c.Field("canFire", &MachineGun::canFire);
        c.Field("i", &MachineGun::i);
        c.Field("isActive", &MachineGun::isActive);
        c.Field("seed", &MachineGun::seed);
    }

protected:
    // The player's body that entered the volume, when it may be fired at now.
    engine::SceneObject* Target(const engine::Collider& other) const;
    // The projectile, 10 units behind the fire point (its forward faces back into the
    // barrel), turned as given; the gun then cools down.
    engine::SceneObject* Shoot(const glm::quat& rotation);
    // One frame of the cool-down.
    void CoolDown();

    MachineRandom random_;
    int shots_ = 0;
};

}  // namespace creatures
