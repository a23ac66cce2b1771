#pragma once
// One entry of an inventory store, handed out by value.

#include "records/ItemType.h"

namespace records {

// The most of one kind any store holds: the backpack, a box, a container, the save.
// Far from int's limit, so a sum of two stores never overflows.
inline constexpr int kMaxItemCount = 1000000;

struct InventoryItem {
    ItemType itemType = ItemType::Fists;
    int count = 0;

    bool operator==(const InventoryItem&) const = default;
};

}  // namespace records
