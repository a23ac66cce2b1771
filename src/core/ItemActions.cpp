// The item actions: every grant goes through LootTheItem,
// every single removal through ConsumeItem; using, eating, equipping, crafting,
// cooking and handing a piece to the building placer build on those two.
#include "core/ItemActions.h"
#include "core/ItemPhrase.h"

#include "services/GameServices.h"

#include "records/Inventory.h"
#include "records/ItemActionLinks.h"
#include "records/ItemsSetup.h"
#include "records/CraftingRecipe.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "records/JournalLine.h"
#include "records/MapLinks.h"
#include "records/Layers.h"
#include "records/Vitals.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <vector>

namespace core {
namespace {

// The kind's catalogue record; a missing catalogue or record is logged and the caller stops.
records::ItemStats* RecordOf(const ItemActions* owner, records::ItemType type) {
    records::ItemsSetup* setup = records::ItemsSetup::Instance();
    records::ItemStats* record = setup != nullptr ? setup->itemsDictionary().Find(type) : nullptr;
    if (record == nullptr) engine::Log::ErrorAt(owner, "No catalogue record for {0}", records::ItemTypeName(type));
    return record;
}

// What the journal calls the kind: its display name, or its kind's name when the
// catalogue lacks it (the grant has happened; the player should still be told).
std::string DisplayName(const ItemActions* owner, records::ItemType type) {
    records::ItemsSetup* setup = records::ItemsSetup::Instance();
    if (setup == nullptr) return records::ItemTypeName(type);
    if (const records::ItemStats* record = setup->itemsDictionary().Find(type)) return record->itemName;
    engine::Log::ErrorAt(owner, "No catalogue record for {0}", records::ItemTypeName(type));
    return records::ItemTypeName(type);
}

void CloseInventory() {
    if (records::WeaponSwitch* weapons = services::Get<records::WeaponSwitch>()) weapons->CloseInventory();
}

void PlayIfSet(const engine::Ref<engine::AudioSource>& sound) {
    if (sound) sound->Play();
}

// A template's own rotation, as authored on its root.
glm::quat TemplateRotation(const engine::Template& go) {
    const nlohmann::json& d = go.Description();
    const auto it = d.find("rotation");
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    if (it == d.end()) return q;
    engine::ReadContext ctx;
    ctx.file = go.Path();
    try {
        engine::FieldCodec<glm::quat>::Read(*it, q, ctx);
    } catch (const engine::LoadError&) {
        q = {1.0f, 0.0f, 0.0f, 0.0f};  // the copy itself will not build either; it says why
    }
    return q;
}

// The ray that finds the ground below the player must not stop on the player's own body.
constexpr engine::LayerMask kBelowPlayerMask = engine::DefaultRaycastLayers & ~engine::MaskOf(records::layers::Player);

const records::ItemType kAddItemsStock[] = {
    records::ItemType::Wood,  records::ItemType::Stone,   records::ItemType::Iron,    records::ItemType::Flower,     records::ItemType::Bottle,
    records::ItemType::Campfire, records::ItemType::AnimalSkin, records::ItemType::Charcoal, records::ItemType::Flint, records::ItemType::Fiber,
    records::ItemType::FirstAidAdd, records::ItemType::BWall, records::ItemType::BWallWD, records::ItemType::BWallWW, records::ItemType::BTable,
    records::ItemType::BTableM, records::ItemType::BTableS, records::ItemType::BStair, records::ItemType::Bottle, records::ItemType::Axe,
    records::ItemType::Knife, records::ItemType::Bow,    records::ItemType::Sword,   records::ItemType::Arrow,      records::ItemType::BRoof,
    records::ItemType::BTorch, records::ItemType::Sword,
};
static_assert(std::size(kAddItemsStock) == 27);  // bottles and swords come twice

}  // namespace

ENGINE_COMPONENT(ItemActions, "ItemActions") {
    c.Field("sndEat", &ItemActions::sndEat);
    c.Field("sndFry", &ItemActions::sndFry);
    c.Field("btnCreator", &ItemActions::btnCreator);
    c.Field("Slider", &ItemActions::Slider);
    c.Field("canCook", &ItemActions::canCook);
    c.Field("lootPhraseFormat", &ItemActions::lootPhraseFormat);
    c.Field("madePhraseFormat", &ItemActions::madePhraseFormat);
    c.Field("boughtPhraseFormat", &ItemActions::boughtPhraseFormat);
    c.Field("cannotCraftFormat", &ItemActions::cannotCraftFormat);
    c.Field("cannotUseFormat", &ItemActions::cannotUseFormat);
    c.Field("sowHint", &ItemActions::sowHint);
    c.Method("UseItem", &ItemActions::UseItem);
    c.Method("Cook", &ItemActions::Cook);
    c.Method("AddEnergy", &ItemActions::AddEnergy);
    c.Method("AddItems", &ItemActions::AddItems);
    c.Method("LoadStartingLoots", &ItemActions::LoadStartingLoots);
}

void ItemActions::OnCreate() {
    if (engine::SceneObject* body = services::Get<services::PlayerBody>()) pltr.Reset(&body->GetTransform());
    if (engine::SceneObject* placer = services::Get<services::PlacerObject>()) creatorTr.Reset(&placer->GetTransform());
}

void ItemActions::RefreshItemCountViews() {
    for (records::ItemCountView* view : engine::Engine::Get().FindAll<records::ItemCountView>(true)) view->RefreshCounts();
}

// ---------------------------------------------------------------- grants and removals

void ItemActions::LootTheItem(records::ItemType type, int count) {
    Grant(type, count, FormatCounted(lootPhraseFormat, type, DisplayName(this, type), count));
}

void ItemActions::GrantMade(records::ItemType type, int count) {
    Grant(type, count, engine::Log::FormatRuntime(madePhraseFormat, CountedName(type, DisplayName(this, type), count)));
}

void ItemActions::GrantBought(records::ItemType type, int count) {
    Grant(type, count, engine::Log::FormatRuntime(boughtPhraseFormat, CountedName(type, DisplayName(this, type), count)));
}

void ItemActions::Grant(records::ItemType type, int count, const std::string& line) {
    records::Inventory* store = records::Inventory::PlayerInventory();
    if (store == nullptr) {
        engine::Log::ErrorAt(this, "No player's inventory store to put {0} of {1} in", count, records::ItemTypeName(type));
        return;
    }
    store->AddItem(type, count);  // a count of 0 or less only logs; the line below is still written
    RefreshItemCountViews();
    if (line.empty()) return;
    // A kind without a record (a test's small catalogue) has no icon, and its line still goes.
    records::ItemsSetup* setup = records::ItemsSetup::Instance();
    const records::ItemStats* record = setup != nullptr ? setup->itemsDictionary().Find(type) : nullptr;
    records::JournalLine::Add(line, true, record != nullptr ? record->inventoryItemSprite : engine::Sprite());
}

bool ItemActions::ConsumeItem(records::ItemType type) {
    records::Inventory* store = records::Inventory::PlayerInventory();
    return store != nullptr && store->RemoveItem(type, 1) > 0;
}

void ItemActions::LoadStartingLoots() {
    Grant(records::ItemType::Fists, 1, {});
    Equip(records::ItemType::Fists);
}

void ItemActions::AddItems() {
    for (records::ItemType type : kAddItemsStock) LootTheItem(type, 1);
    engine::Log::InfoAt(this, "AddItems Ok...");
}

void ItemActions::AddEnergy(int x) {
    if (records::Vitals* vitals = services::Get<records::Vitals>()) {
        records::VitalValues v = vitals->Current();
        v.energy += static_cast<float>(x);
        vitals->SetCurrent(v);
    }
}

// ---------------------------------------------------------------- using

void ItemActions::Use(records::ItemType itemType) {
    records::Inventory* store = records::Inventory::PlayerInventory();
    records::InventoryItem held;
    if (store == nullptr || !store->TryGetItem(itemType, held) || held.count <= 0) {
        engine::Log::ErrorAt(this, "Player does not have {0}", records::ItemTypeName(itemType));
        return;
    }
    const records::ItemStats* record = RecordOf(this, itemType);
    if (record == nullptr) return;
    // The Map is read, not spent: the backpack makes way for the map screen.
    if (records::MapView* map = services::Get<records::MapView>(); map != nullptr && itemType == records::ItemType::Map) {
        CloseInventory();
        map->OpenMap();
        return;
    }
    switch (record->usingType) {
        case records::ItemUsingType::Equip: Equip(itemType); break;
        case records::ItemUsingType::Eat: Eat(itemType); break;
        // Pieces and the campfire: used from the hot bar they are placed like any placing widget does.
        case records::ItemUsingType::Use: UseItem(static_cast<int>(itemType)); break;
        default:
            // A tap on a material or a seed is the player's, not a fault: tell them what it is for.
            records::JournalLine::Add(records::IsSeed(itemType)
                                          ? sowHint
                                          : engine::Log::FormatRuntime(cannotUseFormat, record->itemName),
                                      true);
            break;
    }
}

void ItemActions::Equip(records::ItemType type) {
    if (records::EquipmentSlot* slot = services::Get<records::EquipmentSlot>()) {
        if (records::Inventory* equipped = slot->EquippedStore()) {
            equipped->Clear();
            equipped->AddItem(type, 1);
        }
    }
    if (records::WeaponSwitch* weapons = services::Get<records::WeaponSwitch>()) weapons->ChangeWeaponTo(type);
}

void ItemActions::Eat(records::ItemType type) {
    const records::ItemStats* record = RecordOf(this, type);
    const auto* food = dynamic_cast<const records::FoodStats*>(record);
    if (food == nullptr || !ConsumeItem(type)) return;
    if (records::Vitals* vitals = services::Get<records::Vitals>()) {
        vitals->ChangeStats(static_cast<float>(food->healingAmount), static_cast<float>(food->energyAmount),
                                static_cast<float>(food->fulnessAmount), static_cast<float>(food->oxygenAmount),
                                static_cast<float>(food->waterAmount));
    }
    PlayIfSet(sndEat);
}

bool ItemActions::CraftItem(const records::CraftingRecipe& craftingRecipe) {
    // The store decides, not a widget's last count: a stale "enough" must not give the result for free.
    records::Inventory* store = records::Inventory::PlayerInventory();
    if (store == nullptr) return false;
    const std::vector<records::CraftingIngredient> missing = craftingRecipe.Shortfall(*store);
    if (!missing.empty()) {
        std::string list;
        for (const records::CraftingIngredient& m : missing) {
            if (!list.empty()) list += ", ";
            list += std::to_string(m.count) + " " + DisplayName(this, m.type);
        }
        records::JournalLine::Add(
            engine::Log::FormatRuntime(cannotCraftFormat, DisplayName(this, craftingRecipe.result), list), true);
        return false;
    }
    for (const records::CraftingIngredient& ingredient : craftingRecipe.ingredients) {
        for (int i = 0; i < ingredient.count; ++i) ConsumeItem(ingredient.type);
    }
    GrantMade(craftingRecipe.result, 1);
    return true;
}

void ItemActions::Cook() {
    records::Inventory* store = records::Inventory::PlayerInventory();
    if (!canCook || store == nullptr || !store->HasItem(records::ItemType::Meat)) return;
    GrantMade(records::ItemType::FriedMeat, 1);
    ConsumeItem(records::ItemType::Meat);
    CloseInventory();
    PlayIfSet(sndFry);
}

// ---------------------------------------------------------------- placing

void ItemActions::UseItem(int type) { CreateItem(static_cast<records::ItemType>(type)); }

void ItemActions::CreateItem(records::ItemType type) {
    const records::ItemStats* record = RecordOf(this, type);
    if (record == nullptr || !pltr) return;
    if (!engine::Physics::Raycast(pltr->Position(), glm::vec3(0.0f, -1.0f, 0.0f), hitInfo, engine::Physics::Infinity,
                                  kBelowPlayerMask)) {
        return;  // nothing below the player to put it on
    }
    const engine::Template& go = record->itemTemplate;
    if (!go) return;  // a kind without a world object places nothing
    CreateObject(record->type, go, TemplateRotation(go), glm::vec3(0.0f), false, 1);
}

engine::SceneObject* ItemActions::CreateObject(records::ItemType it, const engine::Template& go, const glm::quat& q,
                                                  const glm::vec3& /*voffset*/, bool /*isBuild*/, int type) {
    records::BuildingPlacer* placer = creatorTr ? creatorTr->GetSceneObject().GetComponent<records::BuildingPlacer>() : nullptr;
    if (placer == nullptr) {
        // A parked copy with nobody to place it would only lie out of sight for good.
        engine::Log::WarningAt(this, "No building placer on \"Creator\" to place {0}", records::ItemTypeName(it));
        return nullptr;
    }
    engine::SceneObject* copy = engine::Engine::Get().Instantiate(go);  // with the template's own rotation
    if (copy == nullptr) return nullptr;
    engine::Transform& t = copy->GetTransform();
    t.SetPosition(hitInfo.point + (pltr ? pltr->Forward() : glm::vec3(0.0f, 0.0f, 1.0f)));
    t.localScale = glm::vec3(1.0f);
    placer->UpdateObj2(*copy);
    t.SetRotation(q);
    t.SetPosition(glm::vec3(0.0f, -1000.0f, 0.0f));  // out of sight until the placer moves it
    if (type >= 0) {
        placer->HoldForPlacing(*copy, it);
        if (btnCreator) btnCreator->GetTransform().localScale = glm::vec3(1.0f);
        if (Slider) Slider->GetTransform().localScale = glm::vec3(1.0f);
    }
    CloseInventory();
    return copy;
}

}  // namespace core
