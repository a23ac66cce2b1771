// The services combat owns: the player's weapon rack, its flare marker and the
// sound of a trap's snap.
#include "combat/CombatServices.h"

#include "combat/WeaponController.h"
#include "engine/audio/AudioSource.h"
#include "records/GameLinks.h"
#include "records/ItemActionLinks.h"
#include "services/ObjectNames.h"

namespace combat {
namespace sv = services;

// The rack that is not a person's: the one under the player's camera.
GAME_SERVICES_WIRING(sv::WiringStep::WeaponRack, "combat") {
    WeaponController* rack = nullptr;
    for (WeaponController* c : engine::Engine::Get().FindAll<WeaponController>(true)) {
        if (!c->isBot) {
            rack = c;
            break;
        }
    }
    s.Provide(rack);
    s.Provide<records::WeaponSwitch>(rack);
    s.Provide<records::WeaponSlots>(rack);
    s.Provide<FlareMarker>(sv::FindNamedToWire(sv::names::kGlobalFire));
    engine::SceneObject* snap = sv::FindNamedToWire(sv::names::kSoundTrap);
    s.Provide<TrapSound>(snap != nullptr ? snap->GetComponent<engine::AudioSource>() : nullptr);
}

}  // namespace combat
