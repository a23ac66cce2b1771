#pragma once
// Loot in the player's reach and the loot button: the reach reports loot
// colliders as they come and go, the button takes the first live one. It sits
// on the game controller's object, where the loot button's binding points, and
// is one of the scene's services.

#include "engine/core/Component.h"

#include <vector>

namespace inventory_ui {

class LootItem;

class LootInReach : public engine::Component {
public:
    engine::Ref<engine::SceneObject> btnLoot;  // the loot button
    // Loot colliders in the player's reach, in the order they came.
    std::vector<engine::Ref<engine::Collider>> lootsInRange;

    // Shows the loot button on an enter; a leave hides it only when no other live loot stays in reach.
    void ProcessLoot(engine::Collider& other, bool isEnter);
    // The loot button: takes the first live pickup in reach, or opens the first
    // container in the box screen.
    void LootTheItem();
    // One of the pickup's kind.
    void LootTheItem(LootItem& item);
    // The box screen shows the container's store beside the player's.
    void Loot2backpack(LootItem& item);

private:
    // A taken pickup leaves the world: remembered for the save, or hidden until its spot respawns it.
    void Gone(LootItem& item);
};

}  // namespace inventory_ui
