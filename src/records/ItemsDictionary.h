#pragma once
// The catalogue's lookup: item kind to record, enumerated in insertion order.
// It refers to records that the catalogue's arrays own.

#include "records/ItemStats.h"

#include <unordered_map>
#include <vector>

namespace records {

class ItemsDictionary {
public:
    // Throws std::invalid_argument when the record's kind is present already.
    void Add(ItemStats& record);
    // Throws std::out_of_range when the kind has no record.
    ItemStats& operator[](ItemType type) const;
    ItemStats* Find(ItemType type) const;
    bool Contains(ItemType type) const { return Find(type) != nullptr; }
    // Kinds in insertion order.
    const std::vector<ItemType>& Keys() const { return keys_; }
    size_t Count() const { return keys_.size(); }

private:
    std::vector<ItemType> keys_;
    std::unordered_map<ItemType, ItemStats*> records_;
};

}  // namespace records
