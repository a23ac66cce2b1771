#pragma once
// A gunman: walks toward the player and, once it sees the player straight
// ahead (nothing between), stands and shoots; now and then it walks on again.
// It counts among the hostile people alive. One made by a spawner goes when the
// player leaves it behind; a placed one (removeWhenFar off) keeps to its ground:
// it comes for the player within farDistance of its post, and goes back there.

#include "creatures/ArmedPerson.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace creatures {

class ShootingBotController : public ArmedPerson {
public:
    enum State : int { Approach = 0, Shoot = 1, ToShoot = 2 };

    ShootingBotController() { farDistance = 35.0f; }

    engine::Ref<engine::Animator> animatorW;  // the weapon's machine
    std::vector<engine::MaterialPtr> Shaders;
    engine::Ref<engine::MeshRenderer> meshObj;
    engine::Template coin;
    float sightDistance = 15.0f;

    int Shots() const { return shots_; }

    // Nothing in the game calls it; a scene may bind it. A gunman's health
    // running out (below 0) calls it too.
    void Death();
    void DeathAction();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Walk(engine::Transform& player);
    void Fire(engine::Transform& player);
    void SetWeaponParameters(int type, bool shooting, bool both);
    void Remove();

    engine::MaterialPtr material_;
    int shots_ = 0;
    bool counted_ = false;
};

}  // namespace creatures
