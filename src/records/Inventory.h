#pragma once
// An inventory store: counts of item kinds in the order the kinds arrived,
// with listeners told after every change. The player's store is the one marked
// isPlayerInventory; equipment, hot bar and containers have stores of their own.

#include "records/InventoryItem.h"
#include "engine/core/Component.h"
#include "engine/core/CallbackList.h"
#include "services/GameServices.h"

#include <vector>

namespace records {

class Inventory : public engine::Component {
public:
    bool isPlayerInventory = false;
    // Told with the store and the kind after each change (the list already shows it).
    // A listener may change this or another store from inside its call.
    engine::CallbackList<Inventory&, ItemType> ItemChanged;

    // The player's store, or none: the services' PlayerStore.
    static Inventory* PlayerInventory();

    // Returns how many were taken in: a kind holds at most kMaxItemCount, the rest is
    // left to the caller (a box keeps what the backpack has no room for).
    int AddItem(ItemType itemType, int count);
    // Returns how many were taken out (at most what the store held).
    int RemoveItem(ItemType itemType, int count);
    // Empties the store, telling the listeners about each entry first.
    void Clear();

    int GetItemIndex(ItemType itemType) const;
    // False and (Fists, 0) when the kind is absent.
    bool TryGetItem(ItemType itemType, InventoryItem& inventoryItem) const;
    int GetItemsCount(ItemType itemType) const;
    bool HasItem(ItemType itemType) const;
    // Kinds with a count of 1 or more, in entry order.
    std::vector<ItemType> GetItems() const;
    // A copy of the entries.
    std::vector<InventoryItem> GetItemsWithCount() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<InventoryItem> inventory;
    bool isDestroyed = false;
};

// The player's store among the scene's stores, as a service.
struct PlayerStore : services::Key<Inventory> {};

}  // namespace records
