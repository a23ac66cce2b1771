#pragma once
// The tip of the fishing rod: a trigger volume that is on while the line is
// cast or out. Touching water starts the wait for a bite; touching anything
// else but the player reels the line in empty, at once or, while the cast is
// still going out, the moment it is out.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Collider;
}

namespace combat {

class Weapon;

class Fishing : public engine::Component {
public:
    engine::Ref<Weapon> fishingRodWeapon;        // found among the ancestors when not set
    engine::Ref<engine::Collider> tipCollider;   // the collider on the tip's own object when not set
    std::string waterLayerName = "Water";

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnFrame() override;

private:
    bool reelInWhenOut_ = false;  // the cast touched the ground before the line was out
};

}  // namespace combat
