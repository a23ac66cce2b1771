// The services the world owns: the day clock, the sky, the island's ground, the tree bar and the map.
#include "records/GameLinks.h"
#include "records/MapLinks.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "world/DayNightSurvival.h"
#include "world/HealthBarResources.h"
#include "world/IslandTerrain.h"
#include "world/MapScreen.h"
#include "world/Sky.h"

namespace world {
namespace sv = services;

GAME_SERVICES_WIRING(sv::WiringStep::World, "world") {
    // The clock a save records is the one on the object named for it.
    engine::SceneObject* clockObject = sv::FindNamedToWire(sv::names::kDayNight);
    DayNightSurvival* clock = clockObject != nullptr ? clockObject->GetComponent<DayNightSurvival>() : nullptr;
    s.Provide(clock);
    s.Provide<records::DayClock>(clock);
    s.Provide(sv::FindToWire<Sky>());
    IslandTerrain* ground = sv::FindToWire<IslandTerrain>();
    s.Provide(ground);
    s.Provide<records::Ground>(ground);
    s.Provide(sv::FindToWire<HealthBarResources>());
    MapScreen* map = sv::FindToWire<MapScreen>();
    s.Provide(map);
    s.Provide<records::MapView>(map);
}

}  // namespace world
