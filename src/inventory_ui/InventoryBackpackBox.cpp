/*
 * Shows the player's store in the panel on this same object and moves stacks to and from the
 * container's store on clicks and drops. The container is reached through the other side's panel,
 * so both sides work on the store shown there.
 */
#include "inventory_ui/InventoryBackpackBox.h"

#include "records/Inventory.h"
#include "engine/core/ClassRegistry.h"
#include "inventory_ui/Box_pack.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "inventory_ui/StackMove.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventoryBackpackBox, "InventoryBackpackBox") {
    c.Field("boxPack", &InventoryBackpackBox::boxPack);
    c.Method("GatherAllitem", &InventoryBackpackBox::GatherAllitem);
}

records::Inventory* InventoryBackpackBox::Container() const {
    return boxPack && boxPack->inventoryPanel ? boxPack->inventoryPanel->Inventory() : nullptr;
}

void InventoryBackpackBox::OnFirstFrame() {
    inventory = records::Inventory::PlayerInventory();
    inventoryPanel = GetComponent<InventoryPanel>();
    if (!inventoryPanel) return;
    inventoryPanel->SetInventory(inventory.Get());
    // Container() is evaluated on each click rather than captured, so the move goes to the
    // container open at that moment.
    clickedToken = inventoryPanel->Clicked.Add([this](InventoryPanel&, InventoryItemView& view) {
        MoveStack(inventory.Get(), Container(), view.itemType, view.count());
    });
    droppedToken = inventoryPanel->Dropped.Add([this](InventoryPanel&, InventoryItemView& view) {
        MoveStack(Container(), inventory.Get(), view.itemType, view.count());
    });
}

void InventoryBackpackBox::OnDestroy() {
    // The panel is looked up in OnFirstFrame, so it is still null if that never ran, and there are
    // no callbacks to remove.
    if (!inventoryPanel) return;
    inventoryPanel->Clicked.Remove(clickedToken);
    inventoryPanel->Dropped.Remove(droppedToken);
}

void InventoryBackpackBox::GatherAllitem() {
    records::Inventory* container = Container();
    if (container == nullptr || !inventory) return;
    MoveAll(*container, *inventory);
}

}  // namespace inventory_ui
