#pragma once
// The player's reach: a trigger volume on the player that hands loot colliders
// (tag "Loot") to LootInReach as they come into reach and leave it, and
// takes the loot when the "Loot" button (E on the desktop) goes down. It stands in
// for the weapon controller's own reach until that controller exists.

#include "engine/core/Component.h"

namespace inventory_ui {

class LootReach : public engine::Component {
public:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
};

}  // namespace inventory_ui
