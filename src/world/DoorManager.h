#pragma once
// A door's trigger: whatever walks into its trigger volume opens `door1`, then
// `door2` (either may be empty); while anything is still inside, they stay open.

#include "engine/core/Component.h"
#include "world/Door.h"

namespace world {

class DoorManager : public engine::Component {
public:
    engine::Ref<Door> door1, door2;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
};

}  // namespace world
