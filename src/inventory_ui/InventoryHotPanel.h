#pragma once
// The hot bar: up to maxHotItemsCount kinds dragged in from the backpack, each
// always showing the player's whole count of it. A tap uses the item.

#include "core/ItemStats.h"
#include "core/ItemType.h"
#include "engine/core/Component.h"

#include <vector>

namespace core {
class Inventory;
}

namespace inventory_ui {

class InventoryPanel;
class InventoryItemView;

class InventoryHotPanel : public engine::Component {
public:
    int maxHotItemsCount = 4;
    engine::Ref<core::Inventory> playerInventory;
    engine::Ref<core::Inventory> inventory;  // the hot bar's own store
    engine::Ref<InventoryPanel> inventoryPanel;
    std::vector<core::ItemUsingType> usingMask{core::ItemUsingType::Eat, core::ItemUsingType::Equip,
                                               core::ItemUsingType::Use};

    static InventoryHotPanel* Instance();

    void OnDropped(InventoryPanel& panel, InventoryItemView& view);
    // Keeps the hot bar's count of a kind it holds equal to the player's.
    void OnItemChanged(core::Inventory& store, core::ItemType type);

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    int clickedToken = 0, droppedToken = 0, playerToken = 0;
};

}  // namespace inventory_ui
