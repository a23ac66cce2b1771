/*
 * Keeps a separate store for the hot bar that mirrors counts from the player's store. A drop from
 * the backpack adds a kind with the player's full count, and from then on the player's ItemChanged
 * event drives corrections to that count. Clicks go to the item actions service and do not touch
 * the mirror directly.
 */
#include "inventory_ui/InventoryHotPanel.h"

#include "core/ItemActions.h"
#include "records/Inventory.h"
#include "engine/core/ClassRegistry.h"
#include "inventory_ui/InventoryBackpack.h"
#include "inventory_ui/InventoryItemView.h"
#include "inventory_ui/InventoryPanel.h"
#include "services/GameServices.h"

#include <algorithm>
#include <limits>

namespace inventory_ui {

ENGINE_COMPONENT(InventoryHotPanel, "InventoryHotPanel") {
    c.Field("maxHotItemsCount", &InventoryHotPanel::maxHotItemsCount, engine::Within(0, 1000));
    c.Field("inventoryPanel", &InventoryHotPanel::inventoryPanel);
    c.Field("usingMask", &InventoryHotPanel::usingMask);
}

InventoryHotPanel* InventoryHotPanel::Instance() { return services::Get<InventoryHotPanel>(); }

void InventoryHotPanel::OnFirstFrame() {
    inventory = GetSceneObject().AddComponent<records::Inventory>();
    if (inventoryPanel) {
        inventoryPanel->SetInventory(inventory.Get());
        clickedToken = inventoryPanel->Clicked.Add([](InventoryPanel&, InventoryItemView& view) {
            if (auto* actions = services::Get<core::ItemActions>()) actions->Use(view.itemType);
        });
        droppedToken = inventoryPanel->Dropped.Add(
            [this](InventoryPanel& panel, InventoryItemView& view) { OnDropped(panel, view); });
    }
    playerInventory = records::Inventory::PlayerInventory();
    if (playerInventory) {
        playerToken = playerInventory->ItemChanged.Add(
            [this](records::Inventory& store, records::ItemType type) { OnItemChanged(store, type); });
    }
}

void InventoryHotPanel::OnDestroy() {
    if (inventoryPanel) {
        inventoryPanel->Clicked.Remove(clickedToken);
        inventoryPanel->Dropped.Remove(droppedToken);
    }
    // The callback captures this component, so it must not stay registered on the player's store
    // after the component is gone.
    if (playerInventory) playerInventory->ItemChanged.Remove(playerToken);
}

void InventoryHotPanel::OnDropped(InventoryPanel&, InventoryItemView& view) {
    // Only from the backpack.
    InventoryBackpack* backpack = services::Get<InventoryBackpack>();
    // The source is recognised by its store, not by its panel: any panel showing the same store as
    // the backpack passes.
    InventoryPanel* from = view.ParentPanel();
    if (backpack == nullptr || backpack->GetInventoryPanel() == nullptr || from == nullptr ||
        from->Inventory() != backpack->GetInventoryPanel()->Inventory()) {
        return;
    }
    if (std::find(usingMask.begin(), usingMask.end(), view.itemStats.usingType) == usingMask.end()) return;
    // A kind already on the bar is refused, since adding the player's count again would double it.
    if (!inventory || inventory->GetItemsCount(view.itemType) > 0) return;
    const std::vector<records::ItemType> held = inventory->GetItems();
    if (static_cast<int>(held.size()) >= maxHotItemsCount) {
        // The kind that has been on the bar longest makes room.
        inventory->RemoveItem(held.front(), std::numeric_limits<int>::max());
    }
    // The count comes from the player's store rather than from the dragged tile, so a kind split
    // over several tiles arrives with its total.
    const int count = playerInventory ? playerInventory->GetItemsCount(view.itemType) : 0;
    inventory->AddItem(view.itemType, count);
}

// Applies only the difference: with 5 here and 3 at the player, 2 are removed; with 2 here and 6
// there, 4 are added. When the player runs out, everything here is removed, and the first check
// then ignores the kind until it is dropped in again.
void InventoryHotPanel::OnItemChanged(records::Inventory&, records::ItemType type) {
    if (!inventory || inventory->GetItemsCount(type) <= 0) return;
    const int a = playerInventory ? playerInventory->GetItemsCount(type) : 0;
    const int c = inventory->GetItemsCount(type);
    if (c > a) {
        inventory->RemoveItem(type, c - a);
    } else if (c < a) {
        inventory->AddItem(type, a - c);
    }
}

}  // namespace inventory_ui
