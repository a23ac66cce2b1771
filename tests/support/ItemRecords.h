#pragma once
// Catalogue records for tests that author a small catalogue by hand.

#include "records/ItemStats.h"

namespace testing_support {

inline records::ItemStats ItemRecord(records::ItemType type, const char* name, records::ItemUsingType use) {
    records::ItemStats r;
    r.type = type;
    r.itemName = name;
    r.usingType = use;
    return r;
}

}  // namespace testing_support
