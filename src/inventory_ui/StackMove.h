#pragma once
// Moving a tile's whole stack from one store to another (the box screen).

#include "records/Inventory.h"

namespace inventory_ui {

inline void MoveStack(records::Inventory* from, records::Inventory* to, records::ItemType type, int count) {
    if (from == nullptr || to == nullptr || count <= 0) return;
    const int taken = from->RemoveItem(type, count);
    if (taken > 0) to->AddItem(type, taken);
}

}  // namespace inventory_ui
