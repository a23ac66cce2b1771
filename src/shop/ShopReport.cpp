// The run report's view of the coins: the player's balance, the coins still lying
// on the island, the magazines the shop kept and whether it is open.
#include "core/PlayerController.h"
#include "core/SaveKeys.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "services/GameServices.h"
#include "shop/Coin.h"
#include "shop/Shop.h"

#include <nlohmann/json.hpp>

namespace shop {
namespace {

nlohmann::json ShopSection() {
    if (!engine::Engine::Exists()) return nullptr;
    const core::PlayerController* player = services::Get<core::PlayerController>();
    const std::vector<Shop*> shops = engine::Engine::Get().FindAll<Shop>(true);
    if (player == nullptr && shops.empty()) return nullptr;
    nlohmann::json section;
    if (player != nullptr) section["coins"] = player->money;
    int lying = 0;
    for (const Coin* c : engine::Engine::Get().FindAll<Coin>(false)) lying += c->Collected() ? 0 : 1;
    section["coinsOnIsland"] = lying;
    nlohmann::json kept = nlohmann::json::array();
    for (int slot = 0; slot < Shop::kSlots; ++slot) kept.push_back(engine::Prefs::GetInt(core::save_keys::MagazinesKey(slot), 0));
    section["keptMagazines"] = kept;
    section["open"] = !shops.empty() && shops.front()->GetSceneObject().ActiveInHierarchy();
    return section;
}

const bool registered = [] {
    engine::Application::AddReportSection("shop", ShopSection);
    return true;
}();

}  // namespace
}  // namespace shop
