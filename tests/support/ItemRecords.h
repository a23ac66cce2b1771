#pragma once
// Catalogue records for tests that author a small catalogue by hand.

#include "core/ItemStats.h"

namespace testing_support {

inline core::ItemStats ItemRecord(core::ItemType type, const char* name, core::ItemUsingType use) {
    core::ItemStats r;
    r.type = type;
    r.itemName = name;
    r.usingType = use;
    return r;
}

}  // namespace testing_support
