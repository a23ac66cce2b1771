#include "inventory_ui/InventoryScreen.h"

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "survival/PlayerData.h"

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
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    const bool running = vitals != nullptr ? vitals->gameState == core::GameState::Play : true;
    if (!running || engine::Time::Scale() <= 0.0f) return;
    if (gc->plaingpanel) gc->plaingpanel->SetActive(false);
    gc->inventorypanel->SetActive(true);
    gc->SetPause(true);
}

void InventoryScreen::Close() {
    core::GameController* gc = core::GameController::Instance();
    if (!IsShown()) return;
    gc->inventorypanel->SetActive(false);
    if (gc->plaingpanel) gc->plaingpanel->SetActive(true);
    gc->SetPause(false);
}

}  // namespace inventory_ui
