#pragma once
// On a bed the player builds: the sleep button sleeps in the bed the player stands
// at, as at the camp's bed; the world runs on while they sleep.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace crafting {

class PlacedBed : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace crafting
