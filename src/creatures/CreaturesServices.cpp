// The services the creatures own: the people's blood marks.
#include "creatures/templatemaster.h"
#include "services/GameServices.h"

namespace creatures {
namespace sv = services;

GAME_SERVICES_WIRING(sv::WiringStep::People, "creatures") { s.Provide(sv::FindToWire<templatemaster>()); }

}  // namespace creatures
