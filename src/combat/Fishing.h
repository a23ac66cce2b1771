#pragma once
// The tip of the fishing rod: a trigger volume that is on while the line is
// cast or out. Touching water starts the wait for a bite; touching anything
// else but the player reels the line in empty.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Collider;
}

namespace combat {

class Weapon;

class Fishing : public engine::Component {
public:
    engine::Ref<Weapon> rod;                     // found among the ancestors when not set
    engine::Ref<engine::Collider> tipCollider;   // the collider on the tip's own object when not set
    std::string waterLayerName = "Water";

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace combat
