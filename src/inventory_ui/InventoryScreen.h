#pragma once
// The "Inventory" button (I or Tab on the desktop): opens the inventory panel
// over a paused game and closes it again. It leaves the game alone while
// something else has paused it.

#include "engine/core/Component.h"

namespace inventory_ui {

class InventoryScreen : public engine::Component {
public:
    void Toggle();
    void Open();
    void Close();
    bool IsShown() const;

    void OnFrame() override;
};

}  // namespace inventory_ui
