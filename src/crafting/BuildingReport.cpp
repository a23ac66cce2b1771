// The run report's view of the placed buildings: each recorded slot with its kind,
// place, yaw and, for a box, what it holds.
#include "crafting/BuildSaver.h"
#include "engine/app/Application.h"
#include "records/ContainerLinks.h"
#include "records/Inventory.h"

#include <nlohmann/json.hpp>

namespace crafting {
namespace {

// With no saver the section is JSON null, which a reader can tell from a saver whose list of
// buildings is empty.
nlohmann::json BuildingsSection() {
    const BuildSaver* saver = BuildSaver::Instance();
    if (saver == nullptr) return nullptr;
    nlohmann::json list = nlohmann::json::array();
    for (size_t slot = 0; slot < saver->builds.size(); ++slot) {
        const Build& b = saver->builds[slot];
        // Empty slots are left out, so an entry's place in the list is not its slot: with only
        // slots 1 and 4 filled, entries 0 and 1 carry "slot" 1 and 4.
        if (b.it == records::ItemType::Fists) continue;
        nlohmann::json entry = {{"slot", slot},
                                {"type", records::ItemTypeName(b.it)},
                                {"position", {b.x, b.y, b.z}},
                                {"yaw", b.b},
                                {"standing", static_cast<bool>(b.G_O)}};
        records::Container* container = b.Container();
        // An empty box still gets an empty "contents" array; a building without a container has no
        // such key.
        if (records::Inventory* store = container != nullptr ? container->ContainerStore() : nullptr) {
            nlohmann::json contents = nlohmann::json::array();
            for (const records::InventoryItem& e : store->GetItemsWithCount()) {
                contents.push_back({{"type", records::ItemTypeName(e.itemType)}, {"count", e.count}});
            }
            entry["contents"] = contents;
        }
        list.push_back(entry);
    }
    return {{"loaded", saver->Loaded()}, {"currentNum", saver->currentNum}, {"ring", saver->builds.size()},
            {"buildings", list}};
}

// The constant exists so that its initialiser registers the section during static initialisation;
// the function is only handed over here, not called.
const bool registered = [] {
    engine::Application::AddReportSection("buildings", BuildingsSection);
    return true;
}();

}  // namespace
}  // namespace crafting
