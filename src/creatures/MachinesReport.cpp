// The run report's view of the machines: where each boat lies and whether the
// player rides it, where each helicopter flies and whether it still does, and
// whether each tank's gun can still fire, with the shots every gun has fired.
#include "creatures/Boat.h"
#include "creatures/fireturrel.h"
#include "creatures/helicfire.h"
#include "creatures/helicmove.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace creatures {
namespace {

// Three plain numbers in braces make a JSON array, [x, y, z]. Braced pairs that start with a
// string, as in the section below, make an object instead.
nlohmann::json Place(const engine::Component& c) {
    const glm::vec3 p = c.GetTransform().Position();
    auto rounded = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    return {rounded(p.x), rounded(p.y), rounded(p.z)};
}

// Returns null when there is no engine to search. Otherwise the three lists are present even when
// empty, so a reader can tell a scene without boats from a run without a scene.
nlohmann::json MachinesSection() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::Engine& e = engine::Engine::Get();
    nlohmann::json boats = nlohmann::json::array(), helicopters = nlohmann::json::array(),
                   tanks = nlohmann::json::array();
    for (const Boat* b : e.FindAll<Boat>(true)) {
        boats.push_back({{"name", b->GetSceneObject().name}, {"position", Place(*b)}, {"heading", std::round(b->GetTransform().Euler().y)},
                         {"inBoat", b->inBoat}, {"boardings", b->Boardings()}});
    }
    for (const helicmove* h : e.FindAll<helicmove>(true)) {
        // The gun is looked for on the helicopter and below it, and may not be there; shots then
        // reads 0 and firing false. flying and firing are the enabled flags of two separate
        // components, so one can be off while the other is on.
        const auto* gun = h->GetComponentInChildren<helicfire>(true);
        helicopters.push_back({{"name", h->GetSceneObject().name}, {"position", Place(*h)}, {"flying", h->Enabled()},
                               {"waypoints", h->WP.size()}, {"shots", gun != nullptr ? gun->Shots() : 0},
                               {"firing", gun != nullptr && gun->Enabled()}});
    }
    for (const fireturrel* t : e.FindAll<fireturrel>(true)) {
        // The gun component sits on a child, so the tank's name and body are taken from its
        // parent. A gun with no parent reports its own name and is not loose.
        const engine::Transform* hull = t->GetTransform().Parent();
        const auto* body = hull != nullptr ? hull->GetSceneObject().GetComponent<engine::Rigidbody>() : nullptr;
        tanks.push_back({{"name", hull != nullptr ? hull->GetSceneObject().name : t->GetSceneObject().name},
                         {"loose", body != nullptr && !body->isKinematic}, {"silenced", t->Silenced()},
                         {"shots", t->Shots()}});
    }
    return {{"boats", boats}, {"helicopters", helicopters}, {"tanks", tanks}};
}

// Hands the function over during start-up of the globals; MachinesSection itself runs only when
// the report calls it.
const bool registered = [] {
    engine::Application::AddReportSection("machines", MachinesSection);
    return true;
}();

}  // namespace
}  // namespace creatures
