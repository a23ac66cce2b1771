// The run report's view of the map and the doors: each piece of the controller's
// list found or not (by its key in the store) and its cover shown, the map screen,
// the marker's place on it, the sliding doors and the distance activators.
#include "core/GameController.h"
#include "core/SaveKeys.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "world/Door.h"
#include "world/MapScreen.h"
#include "world/MapaPosition.h"
#include "world/agOptimizer.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace world {
namespace {

// Rounds to two decimals, so -12.346 becomes -12.35. The division is done in double, so the JSON
// prints a short number instead of a float's trailing digits.
double Rounded(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// Builds the section from the live scene each time it is called. With no engine or no game
// controller the result is a JSON null, so a reader can tell "no map here" from an empty list.
nlohmann::json MapSection() {
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    const core::GameController* gc = e.FindFirst<core::GameController>(true);
    if (gc == nullptr) return nullptr;
    nlohmann::json section = nlohmann::json::object();
    nlohmann::json pieces = nlohmann::json::array();
    for (size_t i = 0; i < gc->PMapa.size(); ++i) {
        // Pieces count from 1, as PartOfMap's iPart does, so index 0 of PMapa is looked up under
        // the key of piece 1.
        const int n = static_cast<int>(i) + 1;
        const engine::SceneObject* cover = gc->PMapa[i].Get();
        pieces.push_back({{"piece", n},
                          {"found", engine::Prefs::HasKey(core::save_keys::MapPieceKey(n))},
                          {"covered", cover != nullptr && cover->ActiveSelf()}});
    }
    section["pieces"] = pieces;
    // Without a map screen the keys "open", "marker" and "markerTurn" are left out rather than
    // given defaults.
    if (const MapScreen* screen = e.FindFirst<MapScreen>(true)) {
        section["open"] = screen->IsShown();
        if (const MapaPosition* marker = screen->marker.Get()) {
            const engine::Transform& t = marker->GetTransform();
            section["marker"] = {Rounded(t.localPosition.x), Rounded(t.localPosition.y)};
            section["markerTurn"] = Rounded(t.LocalEuler().z);
        }
    }
    nlohmann::json doors = nlohmann::json::array();
    // Indexed by the door state's integer value, so the names must stay in the enum's order and
    // cover each state.
    static constexpr const char* kStates[] = {"closed", "opening", "open", "closing"};
    for (const Door* door : e.FindAll<Door>(true)) {
        doors.push_back({{"name", door->Name()},
                         {"state", kStates[static_cast<int>(door->GetState())]},
                         {"openings", door->Openings()}});
    }
    section["doors"] = doors;
    nlohmann::json activators = nlohmann::json::array();
    for (const agOptimizer* a : e.FindAll<agOptimizer>(true)) {
        int on = 0;
        // The conditional takes the whole "o && active" test, so an empty reference adds 0.
        for (const auto& o : a->Objects()) on += o && o->ActiveSelf() ? 1 : 0;
        activators.push_back({{"tag", a->tag}, {"objects", a->Objects().size()}, {"on", on}});
    }
    section["activators"] = activators;
    return section;
}

// Initialising this constant registers the section, so no other code has to call into this one.
const bool registered = [] {
    engine::Application::AddReportSection("map", MapSection);
    return true;
}();

}  // namespace
}  // namespace world
