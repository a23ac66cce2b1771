#include "core/PauseMenu.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "survival/PlayerData.h"

namespace core {

ENGINE_COMPONENT(PauseMenu, "PauseMenu") {
    c.Field("panel", &PauseMenu::panel);
    c.Method("Toggle", &PauseMenu::Toggle);
}

void PauseMenu::OnFrame() {
    if (engine::Input::ButtonDown("Pause")) Toggle();
}

void PauseMenu::Toggle() {
    if (!panel) return;
    GameController* gc = GameController::Instance();
    if (IsShown()) {
        panel->SetActive(false);
        gc->SetPause(false);
        return;
    }
    // Only a game that is running can be paused from here.
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    const bool running = vitals != nullptr ? vitals->gameState == GameState::Play : engine::Time::Scale() > 0.0f;
    if (!running || engine::Time::Scale() <= 0.0f) return;
    panel->SetActive(true);
    gc->SetPause(true);
}

}  // namespace core
