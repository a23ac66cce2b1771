#pragma once
// A tank's gun: when the player comes into its volume it lays the barrel on the
// player and fires a shell, then cools down for 40 frames. Once the tank has
// been knocked loose (its body no longer kinematic) it never fires again and
// the turret loses its own body, so it stops sweeping.

#include "creatures/Machines.h"

namespace creatures {

class fireturrel : public MachineGun {
public:
    float weaponGranade_force = 1800.0f;   // along the barrel, over one physics step
    float weaponGranade_forceH = 200.0f;   // upward, halved
    float weaponGranade_rotation = 0.0f;  // a random spin, when not 0

    bool Silenced() const { return silenced_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool silenced_ = false;
};

}  // namespace creatures
