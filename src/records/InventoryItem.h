#pragma once
// One entry of an inventory store, handed out by value.

#include "records/ItemType.h"

namespace records {

struct InventoryItem {
    ItemType itemType = ItemType::Fists;
    int count = 0;

    bool operator==(const InventoryItem&) const = default;
};

}  // namespace records
