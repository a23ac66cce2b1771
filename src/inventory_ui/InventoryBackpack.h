#pragma once
// The backpack: the player's store in its panel; tapping a tile uses the item
// (eat, equip or place) through the game controller.

#include "engine/core/Component.h"

namespace records {
class Inventory;
}

namespace inventory_ui {

class InventoryPanel;

class InventoryBackpack : public engine::Component {
public:
    engine::Ref<InventoryPanel> inventoryPanel;
    engine::Ref<records::Inventory> inventory;

    static InventoryBackpack* Instance();
    InventoryPanel* GetInventoryPanel() const { return inventoryPanel.Get(); }

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    int clickedToken = 0;
};

}  // namespace inventory_ui
