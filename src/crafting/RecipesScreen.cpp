#include "crafting/RecipesScreen.h"

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "survival/PlayerData.h"

namespace crafting {

ENGINE_COMPONENT(RecipesScreen, "RecipesScreen") {
    c.Field("panel", &RecipesScreen::panel);
    c.Method("Toggle", &RecipesScreen::Toggle);
    c.Method("Open", &RecipesScreen::Open);
    c.Method("Close", &RecipesScreen::Close);
}

void RecipesScreen::OnFrame() {
    if (engine::Input::ButtonDown("Craft")) Toggle();
}

bool RecipesScreen::IsShown() const { return panel && panel->ActiveSelf(); }

void RecipesScreen::Toggle() {
    if (IsShown()) {
        Close();
    } else {
        Open();
    }
}

void RecipesScreen::Open() {
    if (!panel || IsShown()) return;
    survival::PlayerData* vitals = survival::PlayerData::Instance();
    const bool running = vitals != nullptr ? vitals->gameState == core::GameState::Play : true;
    if (!running || engine::Time::Scale() <= 0.0f) return;
    panel->SetActive(true);
    core::GameController::Instance()->SetPause(true);
}

void RecipesScreen::Close() {
    if (!IsShown()) return;
    panel->SetActive(false);
    core::GameController::Instance()->SetPause(false);
}

}  // namespace crafting
