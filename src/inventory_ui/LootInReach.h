#pragma once
// Loot in the player's reach and the loot button: the reach reports loot
// colliders as they come and go, the button takes the first live one. It sits
// on the game controller's object, where the loot button's binding points.

#include "engine/core/Component.h"

#include <vector>

namespace inventory_ui {

class LootItem;

class LootInReach : public engine::Component {
public:
    static LootInReach* Instance();

    engine::Ref<engine::SceneObject> btnLoot;  // the loot button
    // Loot colliders in the player's reach, in the order they came.
    std::vector<engine::Ref<engine::Collider>> lootsInRange;

    // Shows the loot button on an enter, hides it on a leave.
    void ProcessLoot(engine::Collider& other, bool isEnter);
    // The loot button: takes the first live loot in reach.
    void LootTheItem();
    // One of the pickup's kind.
    void LootTheItem(LootItem& item);
};

}  // namespace inventory_ui
