#pragma once
// The box screen's container side: shows the open container's store. A tap
// takes a stack into the player's store; a stack dropped here from the
// player's side goes into the container.

#include "engine/core/Component.h"

namespace inventory_ui {

class InventoryPanel;
class InventoryItemView;
class InventoryBackpackBox;
class LootItem;

class Box_pack : public engine::Component {
public:
    engine::Ref<InventoryPanel> inventoryPanel;
    engine::Ref<InventoryBackpackBox> inventoryBackpackBox;

    static Box_pack* Instance();

    LootItem* Loot() const { return loot.Get(); }
    void SetLoot(LootItem* container);

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Ref<LootItem> loot;
    int clickedToken = 0, droppedToken = 0;
};

}  // namespace inventory_ui
