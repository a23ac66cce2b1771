/*
 * Gives the equipment panel a store of its own, made on demand, and answers a drop by asking the
 * item actions service to equip the dragged type. The drop handler moves no items itself.
 */
#include "inventory_ui/InventoryEquipped.h"

#include "core/ItemActions.h"
#include "records/Inventory.h"
#include "engine/core/ClassRegistry.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "services/GameServices.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventoryEquipped, "InventoryEquipped") { c.Field("inventoryPanel", &InventoryEquipped::inventoryPanel); }

InventoryEquipped* InventoryEquipped::Instance() { return services::Get<InventoryEquipped>(); }

records::Inventory* InventoryEquipped::Inventory() {
    // Created lazily because EquippedStore may be asked for before OnFirstFrame runs; whichever
    // call comes first makes the store, and later ones share it.
    if (!inventory) inventory = GetSceneObject().AddComponent<records::Inventory>();
    return inventory.Get();
}

void InventoryEquipped::OnFirstFrame() {
    if (!inventoryPanel) return;
    inventoryPanel->SetInventory(Inventory());
    droppedToken = inventoryPanel->Dropped.Add(
        [this](InventoryPanel& panel, InventoryItemView& view) { OnDropped(panel, view); });
}

void InventoryEquipped::OnDestroy() {
    if (inventoryPanel) inventoryPanel->Dropped.Remove(droppedToken);
}

void InventoryEquipped::OnDropped(InventoryPanel&, InventoryItemView&) {
    // The tile is still marked as dragged while its drop is reported.
    InventoryItemView* dragged = InventoryItemView::itemBeingDragged.Get();
    // The kind is judged from the shared dragged tile, not from the view argument; other kinds are
    // ignored.
    if (dragged == nullptr || dragged->itemStats.usingType != records::ItemUsingType::Equip) return;
    if (auto* actions = services::Get<core::ItemActions>()) actions->Equip(dragged->itemType);
}

}  // namespace inventory_ui
