// The services lifetime owns: the scene's pool of reused copies.
#include "lifetime/Pool.h"
#include "services/GameServices.h"

namespace lifetime {

GAME_SERVICES_WIRING(services::WiringStep::Pools, "lifetime") { s.Provide(services::FindToWire<TemplatesPool>()); }

}  // namespace lifetime
