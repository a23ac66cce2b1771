/*
 * Pairs a hash map for lookup with a key list for order; both are filled only through Add, so they
 * hold the same kinds.
 */
#include "records/ItemsDictionary.h"

#include <stdexcept>

namespace records {

void ItemsDictionary::Add(ItemStats& record) {
    // On a duplicate, emplace keeps the first record, and the throw comes before keys_ is touched.
    if (!records_.emplace(record.type, &record).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    ItemTypeName(record.type));
    }
    keys_.push_back(record.type);
}

ItemStats* ItemsDictionary::Find(ItemType type) const {
    auto it = records_.find(type);
    return it != records_.end() ? it->second : nullptr;
}

ItemStats& ItemsDictionary::operator[](ItemType type) const {
    if (ItemStats* r = Find(type)) return *r;
    throw std::out_of_range("The given key '" + ItemTypeName(type) + "' was not present in the item catalogue");
}

}  // namespace records
