/*
 * Turns key presses into item requests: once a frame it checks the developer option, finds the
 * ItemActions service, and asks it to loot or equip.
 */
#include "world/DeveloperKit.h"

#include "core/ItemActions.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/input/Input.h"
#include "records/Inventory.h"
#include "services/GameServices.h"

namespace world {

ENGINE_COMPONENT(DeveloperKit, "DeveloperKit") {}

namespace {
using records::ItemType;
constexpr ItemType kKit[] = {ItemType::Axe, ItemType::FishingPole, ItemType::CornSeed, ItemType::SunflowerSeed,
                             ItemType::CarrotSeed};
constexpr struct {
    const char* key;
    ItemType type;
} kHands[] = {{"1", ItemType::Axe}, {"2", ItemType::FishingPole}, {"3", ItemType::Fists}};
}  // namespace

void DeveloperKit::OnFrame() {
    if (!engine::Application::Options().developer) return;
    core::ItemActions* actions = services::Get<core::ItemActions>();
    if (actions == nullptr) return;
    if (engine::Input::KeyDown("g")) {
        // One of each per press, so a second press asks for a second set.
        for (ItemType type : kKit) actions->LootTheItem(type, 1);
    }
    const records::Inventory* store = records::Inventory::PlayerInventory();
    for (const auto& hand : kHands) {
        // The count is asked first, so an item the player has none of is not equipped; the fists
        // too need a count above zero.
        if (engine::Input::KeyDown(hand.key) && store != nullptr && store->GetItemsCount(hand.type) > 0) {
            actions->Equip(hand.type);
        }
    }
}

}  // namespace world
