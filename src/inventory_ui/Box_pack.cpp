/*
 * Connects the container's panel to whichever loot is current and turns its clicks and drops into
 * stack moves between that panel's store and the player's. Both stores are looked up when the
 * event fires, so switching loot needs no new registration.
 */
#include "inventory_ui/Box_pack.h"

#include "records/Inventory.h"
#include "engine/core/ClassRegistry.h"
#include "inventory_ui/InventoryBackpackBox.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/StackMove.h"
#include "services/GameServices.h"

namespace inventory_ui {

ENGINE_COMPONENT(Box_pack, "Box_pack") {
    c.Field("inventoryPanel", &Box_pack::inventoryPanel);
    c.Field("inventoryBackpackBox", &Box_pack::inventoryBackpackBox);
}

Box_pack* Box_pack::Instance() { return services::Get<Box_pack>(); }

void Box_pack::SetLoot(LootItem* container) {
    if (loot == container) return;
    loot = container;
    // A null container clears loot but leaves the panel on the store it last had.
    if (container != nullptr && inventoryPanel) inventoryPanel->SetInventory(container->Inventory());
}

void Box_pack::OnFirstFrame() {
    if (!inventoryPanel) return;
    clickedToken = inventoryPanel->Clicked.Add([](InventoryPanel& panel, InventoryItemView& view) {
        MoveStack(panel.Inventory(), records::Inventory::PlayerInventory(), view.itemType, view.count());
    });
    droppedToken = inventoryPanel->Dropped.Add([](InventoryPanel& panel, InventoryItemView& view) {
        MoveStack(records::Inventory::PlayerInventory(), panel.Inventory(), view.itemType, view.count());
    });
}

void Box_pack::OnEnable() {
    // SetLoot returns early for an unchanged container, so this is where the panel is given its
    // store again on a reopening.
    if (loot && inventoryPanel) inventoryPanel->SetInventory(loot->Inventory());
}

void Box_pack::OnDestroy() {
    if (!inventoryPanel) return;
    inventoryPanel->Clicked.Remove(clickedToken);
    inventoryPanel->Dropped.Remove(droppedToken);
}

}  // namespace inventory_ui
