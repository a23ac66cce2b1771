/*
 * Keeps track of taken pickups and container contents, and carries both to and from the preference
 * store. Take and Track change memory only; Save then writes one key for each taken pickup and one
 * text for each container. WasTaken asks memory and store alike, whereas SavedContents reads the
 * store alone and so knows nothing newer than the last Save. Write and SavedContents share one
 * text format and must change together.
 */
#include "core/LootMemory.h"

#include "core/SaveKeys.h"
#include "core/SavedValues.h"
#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Prefs.h"
#include "records/Inventory.h"
#include "records/InventoryItem.h"

#include <charconv>
#include <sstream>
#include <string_view>

namespace core {
namespace {
// Five of kind 3 and two of kind 7 give "3:5;7:2". Entries without a positive count are dropped,
// so the text may be empty.
std::string Write(const std::vector<records::InventoryItem>& items) {
    std::string out;
    for (const records::InventoryItem& e : items) {
        if (e.count <= 0) continue;
        if (!out.empty()) out += ';';
        out += std::to_string(static_cast<int>(e.itemType)) + ':' + std::to_string(e.count);
    }
    return out;
}
// The whole text is one whole number that fits `out`.
template <typename T>
bool Whole(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character that does not fit, so "12x" reads as 12; the
    // end test turns it down.
    return ec == std::errc() && end == text.data() + text.size();
}
bool IsKind(int number) {
    for (const records::ItemTypeEntry& e : records::ItemTypeNames()) {
        if (static_cast<int>(e.first) == number) return true;
    }
    return false;
}
}  // namespace

ENGINE_COMPONENT(LootMemory, "LootMemory") {}

bool LootMemory::WasTaken(const std::string& name) const {
    return taken_.contains(name) || engine::Prefs::HasKey(save_keys::TakenKey(name));
}

void LootMemory::Take(const std::string& name) { taken_.insert(name); }

void LootMemory::Track(const std::string& name, records::Inventory& store) {
    for (Tracked& t : containers_) {
        // A name tracked again gets its new store in the old entry, so Save never writes two
        // stores under one key.
        if (t.name == name) {
            t.store.Reset(&store);
            return;
        }
    }
    containers_.push_back({name, engine::Ref<records::Inventory>(&store)});
}

std::optional<std::vector<records::InventoryItem>> LootMemory::SavedContents(const std::string& name) {
    const std::string key = save_keys::BoxKey(name);
    // No key means never saved; a key with an empty text gives an empty list instead, a box known
    // to hold nothing.
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    std::vector<records::InventoryItem> items;
    const std::string text = engine::Prefs::GetString(key);
    std::istringstream in(text);
    std::string pair;
    while (std::getline(in, pair, ';')) {
        // A pair that is not two whole numbers of a known kind is left out, not guessed at.
        int kind = 0;
        // Wider than the stored int, so that a count too big for an int is still read and then cut
        // to the maximum below.
        long long count = 0;
        const size_t colon = pair.find(':');
        const bool read = colon != std::string::npos && Whole(pair.substr(0, colon), kind) &&
                          Whole(pair.substr(colon + 1), count) && count > 0 && IsKind(kind);
        if (!read) {
            LogReplaced(key, "the box without its entry \"" + pair + "\" (not a kind and a count)");
            continue;
        }
        if (count > records::kMaxItemCount) {
            LogReplaced(key, std::to_string(records::kMaxItemCount) + " of kind " + std::to_string(kind) +
                                 " (the most a store holds)");
            count = records::kMaxItemCount;
        }
        items.push_back({static_cast<records::ItemType>(kind), static_cast<int>(count)});
    }
    return items;
}

void LootMemory::Save() const {
    for (const std::string& name : taken_) engine::Prefs::SetInt(save_keys::TakenKey(name), 1);
    for (const Tracked& t : containers_) {
        // A container whose reference is empty is passed over, which leaves its last saved text in
        // place.
        if (t.store) engine::Prefs::SetString(save_keys::BoxKey(t.name), Write(t.store->GetItemsWithCount()));
    }
}

}  // namespace core
