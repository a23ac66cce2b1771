#pragma once
// A helicopter's gun: a shot at the player each time the player comes into its
// volume, at most one every 40 frames. A player's grenade switches it off.

#include "creatures/Machines.h"

namespace creatures {

class helicfire : public MachineGun {
public:
    glm::vec3 force{0.0f};  // toward the player, as last fired

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace creatures
