// The run report's view of the player's store and the controller's counters.
#include "core/GameController.h"
#include "core/Inventory.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"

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
    return {{"inventory", items}};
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
