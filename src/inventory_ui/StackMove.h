#pragma once
// Moving a tile's whole stack, or every stack, from one store to another (the box screen).

#include "records/Inventory.h"
#include "records/InventoryItem.h"

#include <algorithm>

namespace inventory_ui {

inline void MoveStack(records::Inventory* from, records::Inventory* to, records::ItemType type, int count) {
    if (from == nullptr || to == nullptr || count <= 0) return;
    // Only what `to` has room for leaves `from`: nothing is lost at a store's limit.
    const int room = records::kMaxItemCount - std::min(to->GetItemsCount(type), records::kMaxItemCount);
    if (room <= 0) return;
    const int taken = from->RemoveItem(type, std::min(count, room));
    if (taken > 0) to->AddItem(type, taken);
}

// "Take all": each stack moves as far as `to` has room; the rest stays in `from`.
inline void MoveAll(records::Inventory& from, records::Inventory& to) {
    for (const records::InventoryItem& entry : from.GetItemsWithCount()) MoveStack(&from, &to, entry.itemType, entry.count);
}

}  // namespace inventory_ui
