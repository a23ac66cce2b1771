// A loot object decides what it holds on its first frame: a pickup takes its
// kind from its first entry, a random container draws its entries from the
// catalogue; then it tags itself so the player's reach can report it.
#include "inventory_ui/LootItem.h"

#include "core/Inventory.h"
#include "core/ItemsSetup.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"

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
    c.Method("SlowUpdate", &LootItem::SlowUpdate);
}

core::Inventory* LootItem::Inventory() {
    if (!inventory) {
        core::Inventory* store = GetComponent<core::Inventory>();
        if (store == nullptr) store = GetSceneObject().AddComponent<core::Inventory>();
        inventory.Reset(store);
    }
    return inventory.Get();
}

void LootItem::OnFirstFrame() {
    if (core::ItemsSetup::Instance() == nullptr) {
        engine::Log::ErrorAt(this, "No ItemsSetup.Instance, return.");
        return;
    }
    if (doDestroyObject) {
        // Loot made at run time (a caught fish) has no entry and keeps the kind its maker set.
        if (!whatToLoot.empty() && whatToLoot.front().count > 0) type = whatToLoot.front().type;
    } else if (!own) {
        FillRandomly();
    }

    refreshingTimer = refreshingPeriod;
    if (lootsCount >= 2 && hasRefreshingPeriod) Repeat([this] { SlowUpdate(); }, slowRepeatRate, slowRepeatRate);

    GetSceneObject().tag = "Loot";

    if (inventory) return;
    for (const crafting::CraftingIngredient& entry : whatToLoot) {
        if (entry.count > 0) Inventory()->AddItem(entry.type, entry.count);
    }
}

void LootItem::FillRandomly() {
    const core::ItemsDictionary& catalogue = core::ItemsSetup::Instance()->itemsDictionary();
    whatToLoot.assign(engine::Random::Range(0, 4), crafting::CraftingIngredient{});
    for (crafting::CraftingIngredient& entry : whatToLoot) {
        for (core::ItemType kind : catalogue.Keys()) {
            const bool won = engine::Random::Range(0, RandomK) == 1;
            const core::ItemUsingType use = catalogue[kind].usingType;
            const bool plainOrFood = use == core::ItemUsingType::None || use == core::ItemUsingType::Eat;
            if (won && plainOrFood && kind != core::ItemType::Fists) {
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
