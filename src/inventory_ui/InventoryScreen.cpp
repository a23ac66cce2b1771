/*
 * Turns the "Inventory" button into opening or closing the game controller's inventory panel,
 * whose active flag is the only record of whether it is shown.
 */
#include "inventory_ui/InventoryScreen.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventoryScreen, "InventoryScreen") {
    c.Method("Toggle", &InventoryScreen::Toggle);
    c.Method("Open", &InventoryScreen::Open);
    c.Method("Close", &InventoryScreen::Close);
}

void InventoryScreen::OnFrame() {
    if (engine::Input::ButtonDown("Inventory")) Toggle();
}

bool InventoryScreen::IsShown() const {
    core::GameController* gc = core::GameController::Instance();
    return gc->inventorypanel && gc->inventorypanel->ActiveSelf();
}

void InventoryScreen::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Open();
    }
}

// The playing panel hides and shows with the pause (the game controller follows it).
void InventoryScreen::Open() {
    core::GameController* gc = core::GameController::Instance();
    // Opening twice would ask for a second pause, so a panel already shown is left alone. Close is
    // handed over as the callback for closing the panel from outside.
    if (!gc->inventorypanel || IsShown()) return;
    core::OpenPausingPanel(*gc->inventorypanel, core::PauseReason::Panel, [this] { Close(); });
}

void InventoryScreen::Close() {
    core::GameController* gc = core::GameController::Instance();
    // Being shown also implies that the panel exists, which makes the dereference below valid.
    if (!IsShown()) return;
    core::ClosePausingPanel(*gc->inventorypanel);
}

}  // namespace inventory_ui
