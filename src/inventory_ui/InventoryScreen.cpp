/*
 * Turns the button into open and close calls on one panel of the game controller. No open flag is
 * kept here: Toggle asks IsShown each time, so it also follows a panel that was shown or hidden by
 * other means.
 */
#include "inventory_ui/InventoryScreen.h"

#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "inventory_ui/ControllerPanel.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventoryScreen, "InventoryScreen") {
    c.Method("Toggle", &InventoryScreen::Toggle);
    c.Method("Open", &InventoryScreen::Open);
    c.Method("Close", &InventoryScreen::Close);
}

void InventoryScreen::OnFrame() {
    if (engine::Input::ButtonDown("Inventory")) Toggle();
}

bool InventoryScreen::IsShown() const { return IsPanelShown(&core::GameController::inventorypanel); }

void InventoryScreen::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Open();
    }
}

// The callback handed over leads back to Close, so running it takes the same path as the button.
void InventoryScreen::Open() { OpenPanel(&core::GameController::inventorypanel, [this] { Close(); }); }

void InventoryScreen::Close() { ClosePanel(&core::GameController::inventorypanel); }

}  // namespace inventory_ui
