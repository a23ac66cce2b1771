#include "core/LootMemory.h"

#include "core/SaveKeys.h"
#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Prefs.h"
#include "records/Inventory.h"
#include "records/InventoryItem.h"

#include <sstream>

namespace core {
namespace {
std::string Write(const std::vector<records::InventoryItem>& items) {
    std::string out;
    for (const records::InventoryItem& e : items) {
        if (e.count <= 0) continue;
        if (!out.empty()) out += ';';
        out += std::to_string(static_cast<int>(e.itemType)) + ':' + std::to_string(e.count);
    }
    return out;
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
        if (t.name == name) {
            t.store.Reset(&store);
            return;
        }
    }
    containers_.push_back({name, engine::Ref<records::Inventory>(&store)});
}

std::optional<std::vector<records::InventoryItem>> LootMemory::SavedContents(const std::string& name) {
    if (!engine::Prefs::HasKey(save_keys::BoxKey(name))) return std::nullopt;
    std::vector<records::InventoryItem> items;
    std::istringstream in(engine::Prefs::GetString(save_keys::BoxKey(name)));
    std::string pair;
    while (std::getline(in, pair, ';')) {
        const size_t colon = pair.find(':');
        if (colon == std::string::npos) continue;
        // A pair that is not two whole numbers of a known kind is left out, not guessed at.
        try {
            const int kind = std::stoi(pair.substr(0, colon));
            const int count = std::stoi(pair.substr(colon + 1));
            if (count > 0 && IsKind(kind)) items.push_back({static_cast<records::ItemType>(kind), count});
        } catch (const std::exception&) {
        }
    }
    return items;
}

void LootMemory::Save() const {
    for (const std::string& name : taken_) engine::Prefs::SetInt(save_keys::TakenKey(name), 1);
    for (const Tracked& t : containers_) {
        if (t.store) engine::Prefs::SetString(save_keys::BoxKey(t.name), Write(t.store->GetItemsWithCount()));
    }
}

}  // namespace core
