/*
 * Ties a panel's visibility to the game's pause, so that both change together in either direction.
 */
#include "core/PausingPanel.h"

#include "core/GameController.h"
#include "core/GameState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "survival/PlayerData.h"

namespace core {

bool GameIsRunning() {
    const survival::PlayerData* vitals = survival::PlayerData::Instance();
    // In a scene without vitals the time scale alone decides, so panels can still open there.
    const bool playing = vitals == nullptr || vitals->gameState == GameState::Play;
    return playing && engine::Time::Scale() > 0.0f;
}

bool OpenPausingPanel(engine::SceneObject& panel) {
    // The test comes before any change, so a refused panel leaves neither itself shown nor a pause
    // behind.
    if (!GameIsRunning()) return false;
    panel.SetActive(true);
    GameController::Instance()->SetPause(true);
    return true;
}

void ClosePausingPanel(engine::SceneObject& panel) {
    panel.SetActive(false);
    GameController::Instance()->SetPause(false);
}

}  // namespace core
