// Loot in the player's reach and the loot button: the reach reports loot
// colliders as they come and go, the button takes the first live one.
#include "core/GameController.h"

#include "core/ItemType.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "inventory_ui/LootItem.h"

#include <algorithm>

namespace core {

void GameController::DescribeLoot(engine::ClassBuilder<GameController>& c) {
    c.Method("LootTheItem", static_cast<void (GameController::*)()>(&GameController::LootTheItem));
}

void GameController::ProcessLoot(engine::Collider& other, bool isEnter) {
    const auto found = std::find(lootsInRange.begin(), lootsInRange.end(), &other);
    if (isEnter) {
        if (found == lootsInRange.end()) lootsInRange.emplace_back(&other);
    } else {
        // Loot the button took is out of the list already; its object going away
        // must not hide the button while other loot is still in reach.
        if (found == lootsInRange.end()) return;
        lootsInRange.erase(found);
    }
    if (btnLoot) btnLoot->SetActive(isEnter);
}

void GameController::LootTheItem() {
    std::erase_if(lootsInRange, [](const engine::Ref<engine::Collider>& c) { return !c; });
    if (lootsInRange.empty()) {
        if (btnLoot) btnLoot->SetActive(false);
        return;
    }
    engine::Collider* collider = lootsInRange.front().Get();
    inventory_ui::LootItem* item = collider->GetComponent<inventory_ui::LootItem>();
    if (item != nullptr) {
        if (!item->doDestroyObject) {
            // Containers open in the box screen, which this game does not have yet:
            // the container stays in reach and nothing is paused.
            engine::Log::InfoAt(this, "No box screen to open {0} in", collider->GetSceneObject().name);
            return;
        }
        if (plaingpanel) plaingpanel->SetActive(true);
        LootTheItem(*item);
        SetPause(false);
    }
    if (item == nullptr || item->isFinite) {
        std::erase(lootsInRange, engine::Ref<engine::Collider>(collider));
        if (item != nullptr && item->type != ItemType::Bottle) {
            engine::Engine::Get().Destroy(&collider->GetSceneObject());
        }
    }
    if (lootsInRange.empty() && btnLoot) btnLoot->SetActive(false);
}

void GameController::LootTheItem(inventory_ui::LootItem& item) { LootTheItem(item.type, 1); }

}  // namespace core
