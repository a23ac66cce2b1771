#pragma once
// A gunman: walks toward the player and, once it sees the player straight
// ahead (nothing between), stands and shoots; now and then it walks on again.
// It counts among the hostile people alive. One made by a spawner goes when the
// player leaves it behind; a placed one (removeWhenFar off) keeps to its ground:
// it comes for the player within farDistance of its post, and goes back there.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "records/GameLinks.h"
#include "records/SleepLinks.h"

#include <vector>

namespace engine {
class Animator;
class MeshRenderer;
class NavAgent;
}  // namespace engine

namespace core {
class Player;
}

namespace combat {
class WeaponController;
}

namespace creatures {

class ShootingBotController : public engine::Component, public records::WorldSwitch, public records::BotSwitch {
public:
    enum State : int { Approach = 0, Shoot = 1, ToShoot = 2 };

    bool isActive = true;
    int state = Approach;
    engine::Ref<combat::WeaponController> weapons;
    std::vector<engine::Ref<engine::SceneObject>> weaponsMesh;
    engine::Ref<engine::Animator> animator, animatorW;
    std::vector<engine::MaterialPtr> Shaders;
    engine::Ref<engine::MeshRenderer> meshObj;
    engine::Template coin, BotRagDoll, sndDeath;
    float sightDistance = 15.0f;
    float farDistance = 35.0f;
    bool removeWhenFar = true;

    int Weapon() const { return a; }
    int Shots() const { return shots_; }
    bool Dead() const { return dead_; }

    // Nothing in the game calls it; a scene may bind it. A gunman's health
    // running out (below 0) calls it too.
    void Death();
    void DeathAction();

    bool CanSwitch() const override { return !dead_; }
    void SetWorldActive(bool on) override;
    void SetBotActive(bool on) override { SetWorldActive(on); }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Walk(engine::Transform& player);
    void Fire(engine::Transform& player);
    void SetWeaponParameters(int type, bool shooting, bool both);
    void Remove();

    int a = 0;
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<core::Player> health_;
    engine::MaterialPtr material_;
    glm::vec3 p_dv{0.0f};
    glm::vec3 post_{0.0f};
    int shots_ = 0;
    bool counted_ = false;
    bool dead_ = false;
    bool removed_ = false;
};

}  // namespace creatures
