#pragma once
// A soldier: wanders between the meeting points while all is calm and hunts the
// player while the alarm is up, with a gun from afar or a melee weapon close
// in. A hunting soldier counts once among the alarm's hunters and gives its
// count back when it stops, dies or goes. One made by a spawner goes when the
// player leaves it behind; one placed in the world (removeWhenFar off) guards
// its ground: it gives the hunt up once the player is farDistance from its post,
// and walks back among the meeting points.

#include "creatures/ArmedPerson.h"

#include <vector>

namespace creatures {

class BotController : public ArmedPerson {
public:
    enum State : int { Chase = 0, Attack = 1, Wander = 2 };

    float distance2attack = 15.0f;
    float distance2meleeattack = 5.0f;
    float currentdist = 0.0f;
    engine::Ref<engine::SceneObject> curr_point;
    engine::Template bloodman;  // from the scene's templatemaster
    float bodyImpulse = 10.0f;

    bool Hunting() const;

    void Death();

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

    std::vector<engine::SceneObject*> Point_Man;
    bool chasing_ = false;  // the last frame chased: the next calm one starts a new leg
};

}  // namespace creatures
