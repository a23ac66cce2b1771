#pragma once
// On a bed the player builds: the sleep button sleeps in the bed the player stands
// at, and the world holds still while they sleep in it, as at the camp's bed.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace crafting {

class PlacedBed : public engine::Component {
public:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace crafting
