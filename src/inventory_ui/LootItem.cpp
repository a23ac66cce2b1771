// A loot object decides what it holds on its first frame: a pickup takes its
// kind from its first entry, a random container draws its entries from the
// catalogue; then it tags itself so the player's reach can report it.
#include "inventory_ui/LootItem.h"

#include "core/LootMemory.h"
#include "records/Inventory.h"
#include "records/InventoryItem.h"
#include "records/ItemsSetup.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "services/GameServices.h"

#include <optional>
#include <string>

namespace inventory_ui {

ENGINE_COMPONENT(LootItem, "LootItem") { LootItem::Describe(c); }

void LootItem::Describe(engine::ClassBuilder<LootItem>& c) {
    c.Field("type", &LootItem::type);
    c.Field("whatToLoot", &LootItem::whatToLoot);
    c.Field("isFinite", &LootItem::isFinite);
    c.Field("RandomK", &LootItem::RandomK);
    c.Field("lootsCount", &LootItem::lootsCount);
    c.Field("canLoot", &LootItem::canLoot);
    c.Field("doDestroyObject", &LootItem::doDestroyObject);
    c.Field("hasRefreshingPeriod", &LootItem::hasRefreshingPeriod);
    c.Field("refreshingPeriod", &LootItem::refreshingPeriod);
    c.Field("own", &LootItem::own);
    c.Field("slowRepeatRate", &LootItem::slowRepeatRate);
    c.Field("shownName", &LootItem::shownName);
    c.Method("SlowUpdate", &LootItem::SlowUpdate);
}

records::Inventory* LootItem::Inventory() {
    if (!inventory) {
        records::Inventory* store = GetComponent<records::Inventory>();
        if (store == nullptr) store = GetSceneObject().AddComponent<records::Inventory>();
        inventory.Reset(store);
    }
    return inventory.Get();
}

std::string LootItem::ShownName() const {
    if (!shownName.empty()) return shownName;
    if (!doDestroyObject) return "Container";
    records::ItemsSetup* setup = records::ItemsSetup::Instance();
    const records::ItemStats* record = setup != nullptr ? setup->itemsDictionary().Find(type) : nullptr;
    return record != nullptr ? record->itemName : records::ItemTypeName(type);
}

void LootItem::SetHighlighted(bool on) {
    if (on == Highlighted()) return;
    if (!on) {
        for (auto& [renderer, shared] : ownMaterials) {
            if (renderer) renderer->material = shared;
        }
        ownMaterials.clear();
        return;
    }
    // A copy per renderer: the same kind lying elsewhere shares the material and stays as it is.
    constexpr glm::vec4 kGlow{1.6f, 1.5f, 1.25f, 1.0f};
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->material) continue;
        engine::MaterialPtr copy = renderer->material->Clone();
        copy->SetColor("_Color", copy->GetColor("_Color") * kGlow);
        ownMaterials.emplace_back(engine::Ref<engine::MeshRenderer>(renderer), renderer->material);
        renderer->material = std::move(copy);
    }
}

void LootItem::OnFirstFrame() {
    if (records::ItemsSetup::Instance() == nullptr) {
        engine::Log::ErrorAt(this, "No ItemsSetup.Instance, return.");
        return;
    }
    // Loot in a scene without a saved game remembers nothing.
    core::LootMemory* memory = services::Get<core::LootMemory>();
    const std::string& name = GetSceneObject().name;
    std::optional<std::vector<records::InventoryItem>> saved;
    if (doDestroyObject) {
        // Taken before the last save: it does not lie here again.
        if (memory != nullptr && memory->WasTaken(name)) {
            engine::Engine::Get().Destroy(&GetSceneObject());
            return;
        }
        // Loot made at run time (a caught fish) has no entry and keeps the kind its maker set.
        if (!whatToLoot.empty() && whatToLoot.front().count > 0) type = whatToLoot.front().type;
    } else if (memory != nullptr && (saved = core::LootMemory::SavedContents(name))) {
        // A container holds what it held at the last save, not a fresh draw.
        whatToLoot.clear();
        for (const records::InventoryItem& e : *saved) whatToLoot.push_back({e.itemType, e.count});
    } else if (!own) {
        FillRandomly();
    }

    refreshingTimer = refreshingPeriod;
    if (lootsCount >= 2 && hasRefreshingPeriod) Repeat([this] { SlowUpdate(); }, slowRepeatRate, slowRepeatRate);

    GetSceneObject().tag = "Loot";

    if (!inventory) {
        for (const records::CraftingIngredient& entry : whatToLoot) {
            if (entry.count > 0) Inventory()->AddItem(entry.type, entry.count);
        }
    }
    if (!doDestroyObject && memory != nullptr) memory->Track(name, *Inventory());
}

void LootItem::FillRandomly() {
    const records::ItemsDictionary& catalogue = records::ItemsSetup::Instance()->itemsDictionary();
    whatToLoot.assign(engine::Random::Range(0, 4), records::CraftingIngredient{});
    for (records::CraftingIngredient& entry : whatToLoot) {
        for (records::ItemType kind : catalogue.Keys()) {
            const bool won = engine::Random::Range(0, RandomK) == 1;
            const records::ItemUsingType use = catalogue[kind].usingType;
            const bool plainOrFood = use == records::ItemUsingType::None || use == records::ItemUsingType::Eat;
            if (won && plainOrFood && kind != records::ItemType::Fists) {
                entry = {kind, engine::Random::Range(1, 3)};
                break;
            }
        }
    }
}

void LootItem::SlowUpdate() {
    if (lootsCount <= 0) {
        if (doDestroyObject) engine::Engine::Get().Destroy(&GetSceneObject());
        else SetEnabled(false);
    }
    if (canLoot) return;
    refreshingTimer -= slowRepeatRate;
    if (refreshingTimer <= 0.0f) {
        canLoot = true;
        refreshingTimer = refreshingPeriod;
    }
}

}  // namespace inventory_ui
