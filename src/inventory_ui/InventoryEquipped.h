#pragma once
// The equipment slot: shows the item in the player's hands. A tile of a kind
// that can be equipped, dropped here from another panel, is equipped through
// the game controller, which puts one unit of it in this slot's store.

#include "records/ItemActionLinks.h"
#include "engine/core/Component.h"

namespace inventory_ui {

class InventoryPanel;
class InventoryItemView;

class InventoryEquipped : public engine::Component, public records::EquipmentSlot {
public:
    engine::Ref<InventoryPanel> inventoryPanel;

    static InventoryEquipped* Instance();
    // Made on this object on first use.
    records::Inventory* Inventory();
    records::Inventory* EquippedStore() override { return Inventory(); }

    void OnDropped(InventoryPanel& panel, InventoryItemView& view);

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<records::Inventory> inventory;
    int droppedToken = 0;
};

}  // namespace inventory_ui
