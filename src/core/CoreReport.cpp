// The run report's view of the player's store and the controller's counters.
#include "core/GameController.h"
#include "core/Inventory.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "survival/PlayerData.h"

#include <nlohmann/json.hpp>

namespace core {
namespace {

nlohmann::json PlayerSection() {
    if (!engine::Engine::Exists()) return nullptr;
    Inventory* store = Inventory::PlayerInventory();
    if (store == nullptr) return nullptr;
    nlohmann::json items = nlohmann::json::array();
    for (const InventoryItem& e : store->GetItemsWithCount()) {
        items.push_back({{"type", ItemTypeName(e.itemType)}, {"count", e.count}});
    }
    nlohmann::json section = {{"inventory", items}};
    if (const engine::SceneObject* body = engine::Engine::Get().Find("FPSController")) {
        const glm::vec3 p = body->GetTransform().Position();
        const glm::vec3 r = body->GetTransform().Euler();
        section["position"] = {p.x, p.y, p.z};
        section["rotation"] = {r.x, r.y, r.z};
    }
    // Looked up, not through Instance, for the same reason as the controller below.
    if (const auto* vitals = engine::Engine::Get().FindFirst<survival::PlayerData>(true)) {
        section["health"] = vitals->healthCurrent;
        section["energy"] = vitals->energyCurrent;
        section["fullness"] = vitals->fulnessCurrent;
        section["oxygen"] = vitals->oxygenCurrent;
        section["water"] = vitals->waterCurrent;
    }
    return section;
}

nlohmann::json ControllerSection() {
    if (!engine::Engine::Exists()) return nullptr;
    // Looked up, not through Instance: the report must not make a controller.
    GameController* gc = engine::Engine::Get().FindFirst<GameController>(true);
    if (gc == nullptr) return nullptr;
    return {{"scores", gc->scores}, {"playerXP", gc->playerXP}, {"playerLVL", gc->playerLVL}, {"status", gc->status}};
}

const bool registered = [] {
    engine::Application::AddReportSection("player", PlayerSection);
    engine::Application::AddReportSection("controller", ControllerSection);
    return true;
}();

}  // namespace
}  // namespace core
