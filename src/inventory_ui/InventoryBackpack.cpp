/*
 * On the first frame, gives the panel the player's store and registers a click callback that
 * passes the tile's item type to the item actions service. The service is looked up on each click,
 * and without one the click does nothing.
 */
#include "inventory_ui/InventoryBackpack.h"

#include "core/ItemActions.h"
#include "records/Inventory.h"
#include "engine/core/ClassRegistry.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "services/GameServices.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventoryBackpack, "InventoryBackpack") { c.Field("inventoryPanel", &InventoryBackpack::inventoryPanel); }

InventoryBackpack* InventoryBackpack::Instance() { return services::Get<InventoryBackpack>(); }

void InventoryBackpack::OnFirstFrame() {
    inventory = records::Inventory::PlayerInventory();
    if (!inventoryPanel) return;
    inventoryPanel->SetInventory(inventory.Get());
    clickedToken = inventoryPanel->Clicked.Add([](InventoryPanel&, InventoryItemView& view) {
        if (auto* actions = services::Get<core::ItemActions>()) actions->Use(view.itemType);
    });
}

void InventoryBackpack::OnDestroy() {
    // A zero token means no callback was registered here, as when the object is destroyed before
    // its first frame.
    if (inventoryPanel && clickedToken != 0) inventoryPanel->Clicked.Remove(clickedToken);
}

}  // namespace inventory_ui
