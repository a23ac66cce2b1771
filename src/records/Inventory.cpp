/*
 * Keeps counted item kinds in a small list and tells ItemChanged listeners after each change.
 * AddItem and RemoveItem find an entry by linear search, adjust it and return the amount really
 * moved. One store marked isPlayerInventory is reachable from anywhere through PlayerInventory(),
 * registered either by the wiring step or by its own OnCreate. Listeners run inside the changing
 * call and may alter the list, so no reference or index into it may be used after Invoke.
 */
#include "services/GameServices.h"
#include "records/Inventory.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace records {

ENGINE_COMPONENT(Inventory, "Inventory") { c.Field("isPlayerInventory", &Inventory::isPlayerInventory); }

Inventory* Inventory::PlayerInventory() {
    Inventory* store = services::Get<PlayerStore>();
    return store != nullptr && !store->isDestroyed ? store : nullptr;
}

// The first store marked as the player's, inactive objects included.
GAME_SERVICES_WIRING(services::WiringStep::PlayerStore, "records") {
    // Stores already asked to be destroyed are passed over, so a dying store does not take the
    // player's place.
    for (Inventory* store : engine::Engine::Get().FindAll<Inventory>(true)) {
        if (store->isPlayerInventory && !store->IsDestroyRequested()) {
            s.Provide<PlayerStore>(store);
            return;
        }
    }
}

// Without running services there is nowhere to register, so the store is left for the wiring step
// to find. A store the wiring already provided finds itself as current and nothing happens.
void Inventory::OnCreate() {
    if (!isPlayerInventory) return;
    services::GameServices* services = services::GameServices::Current();
    if (services == nullptr) return;
    Inventory* current = PlayerInventory();
    if (current == nullptr) {
        services->Provide<PlayerStore>(this);  // a store made after the wiring registers itself
    } else if (current != this) {
        // The first player's store stays; a second one takes its whole object away.
        engine::Log::ErrorAt(this, "A second player's inventory store");
        engine::Engine::Get().Destroy(&GetSceneObject());
    }
}

void Inventory::OnDestroy() {
    // Only the registered store sets the flag. From then on PlayerInventory() gives none, which
    // lets OnCreate of a later player's store register that one instead.
    if (PlayerInventory() == this) isDestroyed = true;
}

int Inventory::AddItem(ItemType itemType, int count) {
    if (count <= 0) {
        engine::Log::ErrorAt(this, "Count must be greater than 0 (adding {0} of {1})", count, ItemTypeName(itemType));
        return 0;
    }
    int index = GetItemIndex(itemType);
    if (index < 0) {
        // The new entry starts at 0, so there is full room and at least 1 is taken below; no empty
        // entry stays behind.
        inventory.push_back({itemType, 0});
        index = static_cast<int>(inventory.size()) - 1;
    }
    int& held = inventory[index].count;
    const int before = held;
    // Both are at most kMaxItemCount here: the sum cannot overflow.
    const int room = kMaxItemCount - std::min(before, kMaxItemCount);
    // With 999,998 held and 5 given, room is 2, so 2 are taken, a warning is logged and 2 is
    // returned.
    const int taken = std::min(std::min(count, kMaxItemCount), room);
    if (taken < count && itemType != ItemType::Fists) {
        engine::Log::WarningAt(this, "A store holds at most {0} {1}: {2} of the {3} given are taken in",
                               kMaxItemCount, ItemTypeName(itemType), taken, count);
    }
    if (taken == 0) return 0;  // full already: nothing changed
    held = before + taken;
    // Fists are held once, however often they are given.
    if (itemType == ItemType::Fists) held = 1;
    // `held` refers into the list, and a listener that adds a kind can move the entries, so it is
    // not touched after this call.
    ItemChanged.Invoke(*this, itemType);
    return taken;
}

int Inventory::RemoveItem(ItemType itemType, int count) {
    if (count <= 0) {
        engine::Log::ErrorAt(this, "Invalid argument: cannot remove {0} of {1}", count, ItemTypeName(itemType));
        return 0;
    }
    const int index = GetItemIndex(itemType);
    if (index < 0) return 0;
    const int oldCount = inventory[index].count;
    int newCount = oldCount - count;
    if (newCount <= 0) {
        // Entries that run out are erased, so the kinds behind move up one place. With 5 held and
        // 8 asked for, newCount is set from -3 to 0 and 5 is returned.
        inventory.erase(inventory.begin() + index);
        newCount = 0;
    } else {
        inventory[index].count = newCount;
    }
    ItemChanged.Invoke(*this, itemType);
    return oldCount - newCount;
}

void Inventory::Clear() {
    engine::Log::DebugAt(this, "Cleaning inventory");
    // By position, re-reading the size: a listener may change the store meanwhile.
    for (size_t i = 0; i < inventory.size(); ++i) {
        // Zeroed entries keep their place until the loop ends, so positions do not shift under it.
        // Meanwhile GetItemsCount gives 0 for the kind, though GetItemIndex still finds it.
        inventory[i].count = 0;
        ItemChanged.Invoke(*this, inventory[i].itemType);
    }
    inventory.clear();
}

int Inventory::GetItemIndex(ItemType itemType) const {
    auto it = std::find_if(inventory.begin(), inventory.end(),
                           [itemType](const InventoryItem& e) { return e.itemType == itemType; });
    return it != inventory.end() ? static_cast<int>(it - inventory.begin()) : -1;
}

bool Inventory::TryGetItem(ItemType itemType, InventoryItem& inventoryItem) const {
    const int index = GetItemIndex(itemType);
    inventoryItem = index >= 0 ? inventory[index] : InventoryItem{};
    return index >= 0;
}

int Inventory::GetItemsCount(ItemType itemType) const {
    const int index = GetItemIndex(itemType);
    return index >= 0 ? inventory[index].count : 0;
}

bool Inventory::HasItem(ItemType itemType) const { return GetItemsCount(itemType) > 0; }

std::vector<ItemType> Inventory::GetItems() const {
    std::vector<ItemType> kinds;
    for (const InventoryItem& e : inventory) {
        // Leaves out the zeroed entries a listener can meet during Clear.
        if (e.count >= 1) kinds.push_back(e.itemType);
    }
    return kinds;
}

std::vector<InventoryItem> Inventory::GetItemsWithCount() const { return inventory; }

}  // namespace records
