#pragma once
// The box screen's player side: the player's store beside the open container.
// A tap puts a stack into the container; a stack dropped here from the
// container comes to the player.

#include "engine/core/Component.h"

namespace records {
class Inventory;
}

namespace inventory_ui {

class InventoryPanel;
class Box_pack;

class InventoryBackpackBox : public engine::Component {
public:
    engine::Ref<Box_pack> boxPack;
    engine::Ref<records::Inventory> inventory;
    engine::Ref<InventoryPanel> inventoryPanel;  // the panel on this object

    // Takes everything in the container.
    void GatherAllitem();

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    records::Inventory* Container() const;
    int clickedToken = 0, droppedToken = 0;
};

}  // namespace inventory_ui
