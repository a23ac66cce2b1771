#pragma once
// A soldier: wanders between the meeting points while all is calm and hunts the
// player while the alarm is up, with a gun from afar or a melee weapon close
// in. A hunting soldier counts once among the alarm's hunters and gives its
// count back when it stops, dies or goes. One made by a spawner goes when the
// player leaves it behind; one placed in the world (removeWhenFar off) guards
// its ground: it gives the hunt up once the player is farDistance from its post,
// and walks back among the meeting points.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "records/GameLinks.h"
#include "records/SleepLinks.h"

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

class BotController : public engine::Component, public records::WorldSwitch, public records::BotSwitch {
public:
    enum State : int { Chase = 0, Attack = 1, Wander = 2 };

    bool isActive = true;
    int state = Chase;
    engine::Ref<combat::WeaponController> weapons;
    std::vector<engine::Ref<engine::SceneObject>> weaponsMesh;
    float distance2attack = 15.0f;
    float distance2meleeattack = 5.0f;
    float currentdist = 0.0f;
    float farDistance = 40.0f;
    bool removeWhenFar = true;
    engine::Ref<engine::SceneObject> curr_point;
    engine::Ref<engine::Animator> animator;
    engine::Template BotRagDoll;
    engine::Template sndDeath;
    engine::Template bloodman;  // from the scene's templatemaster
    float bodyImpulse = 10.0f;

    int Weapon() const { return a; }
    bool Hunting() const;
    bool Dead() const { return dead_; }

    void Death();

    bool CanSwitch() const override { return !dead_; }
    void SetWorldActive(bool on) override;
    void SetBotActive(bool on) override { SetWorldActive(on); }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Hunt(engine::Transform& player);
    void Fight(engine::Transform& player);
    void Roam();
    void StopHunting();
    // Out of the hunt and destroyed at the end of the frame.
    void Remove();
    bool HoldsGun() const;
    void ShowWeapon(bool on);

    int a = 1;
    std::vector<engine::SceneObject*> Point_Man;
    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<core::Player> health_;
    glm::vec3 p_dv{0.0f};
    glm::vec3 post_{0.0f};  // where it stood first
    bool chasing_ = false;  // the last frame chased: the next calm one starts a new leg
    bool dead_ = false;
    bool removed_ = false;
};

}  // namespace creatures
