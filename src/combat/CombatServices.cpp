// The services combat owns: the player's weapon rack.
#include "combat/WeaponController.h"
#include "records/GameLinks.h"
#include "records/ItemActionLinks.h"
#include "services/GameServices.h"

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
}

}  // namespace combat
