#include "world/portal.h"

#include "core/GameController.h"
#include "core/SaveKeys.h"
#include "core/SavedGame.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "services/GameServices.h"

namespace world {

ENGINE_COMPONENT(portal, "portal") { c.Method("Use", &portal::Use); }

void portal::OnTriggerEnter(engine::Collider& other) {
    if (travelling_ || !other.GetSceneObject().CompareTag("Player")) return;
    travelling_ = true;
    Use();
}

void portal::Use() {
    ++uses_;
    const int island = engine::Prefs::GetInt(core::save_keys::kIslandNumber, 0);
    engine::Prefs::SetInt(core::save_keys::kIslandNumber, island == 0 ? 1 : 0);
    // The whole game, buildings too: the reload drops whatever was not saved.
    if (core::SavedGame* saved = services::Get<core::SavedGame>()) saved->SaveGame();
    // The game scene is "game" (the HUD's object is the one named "Game"); the reload
    // goes through the loader scene and has just been saved for.
    if (core::GameController* gc = core::GameController::Instance()) gc->RequestReload(false);
}

}  // namespace world
