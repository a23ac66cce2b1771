#pragma once
// The player's reach: a trigger volume on the player that hands loot colliders
// (tag "Loot") and water sources to LootInReach as they come into reach and leave it, and
// takes the loot when the "Loot" button (E on the desktop) goes down. It is the
// one owner of the reach: triggers reach the components of the collider's own
// body, so the reach keeps a body and a component of its own beside the weapons.

#include "engine/core/Component.h"

namespace inventory_ui {

class LootReach : public engine::Component {
public:
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    // Loot coming into reach or leaving it, to LootInReach.
    static void Report(engine::Collider& other, bool isEnter);
};

}  // namespace inventory_ui
