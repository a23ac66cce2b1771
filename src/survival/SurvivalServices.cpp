// The services survival owns: the player's vitals, the player's water state and
// view under water, and the water surface the swimming is measured from.
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"
#include "survival/SwimmingController.h"
#include "survival/UnderwaterCamera.h"

namespace survival {
namespace sv = services;

GAME_SERVICES_WIRING(sv::WiringStep::Vitals, "survival") {
    PlayerData* vitals = sv::FindToWire<PlayerData>();
    s.Provide(vitals);
    s.Provide<records::Vitals>(vitals);
    SwimmingController* swimming = sv::FindToWire<SwimmingController>();
    s.Provide(swimming);
    if (swimming != nullptr && !swimming->waterTrf) {
        s.Provide<WaterSurface>(sv::FindNamedToWire(swimming->waterObjectName));
    }
    s.Provide(sv::FindToWire<UnderwaterCamera>());
}

}  // namespace survival
