// The services the core owns: the controller and its parts, the saving, and the
// player's body with its outcome and camera.
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/LootMemory.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "core/SavedGame.h"
#include "core/Saver.h"
#include "engine/render/Camera.h"
#include "records/PlayerOutcome.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"

namespace core {
namespace sv = services;

GAME_SERVICES_WIRING(sv::WiringStep::Controller, "core") {
    s.Provide(sv::FindToWire<GameController>());
    s.Provide(sv::FindToWire<SavedGame>());
    s.Provide(sv::FindToWire<Saver>());
}

// The outcome sits on the body, with the player's store.
GAME_SERVICES_WIRING(sv::WiringStep::PlayerStore, "core") {
    PlayerController* outcome = sv::FindToWire<PlayerController>();
    s.Provide(outcome);
    s.Provide<records::PlayerOutcome>(outcome);
}

GAME_SERVICES_WIRING(sv::WiringStep::ItemActions, "core") { s.Provide(sv::FindToWire<ItemActions>()); }
GAME_SERVICES_WIRING(sv::WiringStep::Pause, "core") { s.Provide(sv::FindToWire<GamePause>()); }
GAME_SERVICES_WIRING(sv::WiringStep::Progress, "core") { s.Provide(sv::FindToWire<PlayerProgress>()); }
GAME_SERVICES_WIRING(sv::WiringStep::Alarm, "core") { s.Provide(sv::FindToWire<Alarm>()); }
GAME_SERVICES_WIRING(sv::WiringStep::LootMemory, "core") { s.Provide(sv::FindToWire<LootMemory>()); }

// The body is the object named for it; its camera is the first one under it. The
// placer's object is known by its name too.
GAME_SERVICES_WIRING(sv::WiringStep::PlayerBody, "core") {
    s.Provide<sv::PlacerObject>(sv::FindNamedToWire(sv::names::kPlacer));
    engine::SceneObject* body = sv::FindNamedToWire(sv::names::kPlayerBody);
    s.Provide<sv::PlayerBody>(body);
    if (body == nullptr) return;
    if (auto* camera = body->GetComponentInChildren<engine::Camera>(true)) {
        s.Provide<sv::PlayerCamera>(&camera->GetTransform());
    }
}

}  // namespace core
