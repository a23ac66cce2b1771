// The services survival owns: the player's vitals.
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"

namespace survival {

GAME_SERVICES_WIRING(services::WiringStep::Vitals, "survival") {
    PlayerData* vitals = services::FindToWire<PlayerData>();
    s.Provide(vitals);
    s.Provide<records::Vitals>(vitals);
}

}  // namespace survival
