#pragma once
// What a soldier and a gunman share: the weapons and the models of them, the
// body and the cry they leave, the ground about the post they keep to, and the
// world's switch that holds them still (it never kills them).

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "records/GameLinks.h"
#include "records/SleepLinks.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace core {
class Player;
}

namespace combat {
class WeaponController;
}

namespace creatures {

class ArmedPerson : public engine::Component, public records::WorldSwitch, public records::BotSwitch {
public:
    bool isActive = true;
    int state = 0;
    engine::Ref<combat::WeaponController> weapons;
    std::vector<engine::Ref<engine::SceneObject>> weaponsMesh;
    engine::Ref<engine::Animator> animator;
    engine::Template BotRagDoll, sndDeath;
    float farDistance = 40.0f;
    bool removeWhenFar = true;  // one made by a spawner; a placed one keeps to its post's ground

    int Weapon() const { return a; }
    bool Dead() const { return dead_; }

    bool CanSwitch() const override { return !dead_; }
    void SetWorldActive(bool on) override;
    void SetBotActive(bool on) override { SetWorldActive(on); }

protected:
    // The parts on its own object, and its post where it stands now.
    void TakeParts();
    // Its health below 0 (0 is still alive).
    bool HealthGone() const;
    // The player is its far distance from its post.
    bool OffItsGround(const engine::Transform& player) const;

    int a = 0;  // the weapon chosen on the first frame
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<core::Player> health_;
    glm::vec3 p_dv{0.0f};  // added to the player's position as where it heads
    glm::vec3 post_{0.0f};
    bool dead_ = false;
    bool removed_ = false;
};

}  // namespace creatures
