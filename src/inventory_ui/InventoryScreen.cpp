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

void InventoryScreen::Open() {
    core::GameController* gc = core::GameController::Instance();
    if (!gc->inventorypanel || IsShown()) return;
    if (!core::OpenPausingPanel(*gc->inventorypanel)) return;
    if (gc->plaingpanel) gc->plaingpanel->SetActive(false);
}

void InventoryScreen::Close() {
    core::GameController* gc = core::GameController::Instance();
    if (!IsShown()) return;
    core::ClosePausingPanel(*gc->inventorypanel);
    if (gc->plaingpanel) gc->plaingpanel->SetActive(true);
}

}  // namespace inventory_ui
