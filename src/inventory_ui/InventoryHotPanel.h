#pragma once
// The hot bar: up to maxHotItemsCount kinds dragged in from the backpack, each
// always showing the player's whole count of it. A tap uses the item.

#include "records/ItemStats.h"
#include "records/ItemType.h"
#include "engine/core/Component.h"

#include <vector>

namespace records {
class Inventory;
}

namespace inventory_ui {

class InventoryPanel;
class InventoryItemView;

class InventoryHotPanel : public engine::Component {
public:
    int maxHotItemsCount = 4;
    engine::Ref<records::Inventory> playerInventory;
    engine::Ref<records::Inventory> inventory;  // the hot bar's own store
    engine::Ref<InventoryPanel> inventoryPanel;
    std::vector<records::ItemUsingType> usingMask{records::ItemUsingType::Eat, records::ItemUsingType::Equip,
                                               records::ItemUsingType::Use};

    static InventoryHotPanel* Instance();

    void OnDropped(InventoryPanel& panel, InventoryItemView& view);
    // Keeps the hot bar's count of a kind it holds equal to the player's.
    void OnItemChanged(records::Inventory& store, records::ItemType type);

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    int clickedToken = 0, droppedToken = 0, playerToken = 0;
};

}  // namespace inventory_ui
