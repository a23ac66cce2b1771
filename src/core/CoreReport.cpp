// The run report's view of the player's store, the controller's counters and the open panels.
#include "services/GameServices.h"
#include "core/Alarm.h"
#include "core/GamePause.h"
#include "core/PlayerProgress.h"
#include "records/Inventory.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "records/Vitals.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

// The section is null without an engine or a player's store. Position, rotation and the vitals are
// added only when their services are present, so a reader must expect those keys to be absent.
nlohmann::json PlayerSection() {
    if (!engine::Engine::Exists()) return nullptr;
    records::Inventory* store = records::Inventory::PlayerInventory();
    if (store == nullptr) return nullptr;
    nlohmann::json items = nlohmann::json::array();
    for (const records::InventoryItem& e : store->GetItemsWithCount()) {
        // Each inner pair starts with a string, so nlohmann builds one object per item, with a
        // type and a count, instead of nested arrays.
        items.push_back({{"type", records::ItemTypeName(e.itemType)}, {"count", e.count}});
    }
    nlohmann::json section = {{"inventory", items}};
    if (const engine::SceneObject* body = services::Get<services::PlayerBody>()) {
        const glm::vec3 p = body->GetTransform().Position();
        const glm::vec3 r = body->GetTransform().Euler();
        section["position"] = {p.x, p.y, p.z};
        section["rotation"] = {r.x, r.y, r.z};
    }
    if (const records::Vitals* vitals = services::Get<records::Vitals>()) {
        const records::VitalValues v = vitals->Current();
        section["health"] = v.health;
        section["energy"] = v.energy;
        // The report's key is spelt with a double l, the record's field with one.
        section["fullness"] = v.fulness;
        section["oxygen"] = v.oxygen;
        section["water"] = v.water;
    }
    return section;
}

// Progress and alarm are both required: if either is missing the whole section is null. The open
// panels are optional and simply left out without a pause owner.
nlohmann::json ControllerSection() {
    if (!engine::Engine::Exists()) return nullptr;
    const PlayerProgress* progress = services::Get<PlayerProgress>();
    const Alarm* alarm = services::Get<Alarm>();
    if (progress == nullptr || alarm == nullptr) return nullptr;
    nlohmann::json section = {{"scores", progress->scores},
                              {"playerXP", progress->playerXP},
                              {"playerLVL", progress->playerLVL},
                              {"status", alarm->status}};
    if (GamePause* pause = services::Get<GamePause>()) section["panels"] = pause->OpenPanelNames();
    return section;
}

// Initialising this constant registers both sections as the program starts, before any engine need
// exist, which is why each section asks Engine::Exists first.
const bool registered = [] {
    engine::Application::AddReportSection("player", PlayerSection);
    engine::Application::AddReportSection("controller", ControllerSection);
    return true;
}();

}  // namespace
}  // namespace core
