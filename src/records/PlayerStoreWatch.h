#pragma once
// Listens to every change of the player's store (gains and removals alike)
// for a widget that shows counts from it: started when the widget is shown,
// stopped when it is hidden or destroyed.

#include "records/Inventory.h"

#include <functional>
#include <utility>

namespace records {

class PlayerStoreWatch {
public:
    PlayerStoreWatch() = default;
    PlayerStoreWatch(const PlayerStoreWatch&) = delete;
    PlayerStoreWatch& operator=(const PlayerStoreWatch&) = delete;
    ~PlayerStoreWatch() { Stop(); }

    // Without a player's store there is nothing to listen to yet.
    void Start(std::function<void()> changed) {
        Stop();
        Inventory* store = Inventory::PlayerInventory();
        if (store == nullptr) return;
        store_.Reset(store);
        token_ = store->ItemChanged.Add([fn = std::move(changed)](Inventory&, ItemType) { fn(); });
    }
    void Stop() {
        if (Inventory* store = store_.Get()) store->ItemChanged.Remove(token_);
        store_.Reset(nullptr);
        token_ = 0;
    }

private:
    engine::Ref<Inventory> store_;
    int token_ = 0;
};

}  // namespace records
