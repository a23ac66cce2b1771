// The game controller's item actions: every grant goes through LootTheItem,
// every single removal through ConsumeItem; using, eating, equipping, crafting,
// cooking and handing a piece to the building placer build on those two.
#include "core/GameController.h"

#include "core/Inventory.h"
#include "core/ItemActionLinks.h"
#include "core/ItemsSetup.h"
#include "crafting/CraftingRecipe.h"
#include "crafting/RecipeDetails.h"
#include "crafting/RecipesWindow.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "records/Layers.h"
#include "survival/JournalLine.h"
#include "survival/PlayerData.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace core {
namespace {

// The kind's catalogue record; a missing catalogue or record is logged and the caller stops.
ItemStats* RecordOf(const GameController* gc, ItemType type) {
    ItemsSetup* setup = ItemsSetup::Instance();
    ItemStats* record = setup != nullptr ? setup->itemsDictionary().Find(type) : nullptr;
    if (record == nullptr) engine::Log::ErrorAt(gc, "No catalogue record for {0}", ItemTypeName(type));
    return record;
}

// What the journal calls the kind: its display name, or its kind's name when the
// catalogue lacks it (the grant has happened; the player should still be told).
std::string DisplayName(const GameController* gc, ItemType type) {
    ItemsSetup* setup = ItemsSetup::Instance();
    if (setup == nullptr) return ItemTypeName(type);
    if (const ItemStats* record = setup->itemsDictionary().Find(type)) return record->itemName;
    engine::Log::ErrorAt(gc, "No catalogue record for {0}", ItemTypeName(type));
    return ItemTypeName(type);
}

// The recipe details' counts and the recipe list's availability follow every gain.
void RefreshRecipeWidgets() {
    if (crafting::RecipeDetails* details = crafting::RecipeDetails::Instance()) details->UpdateCount();
    if (crafting::RecipesWindow* window = crafting::RecipesWindow::Instance()) window->UpdateAvailability();
}

// Inactive objects count: the equipment slot's panel is hidden while the player plays.
template <typename T>
T* Find() {
    return engine::Engine::Get().FindFirst<T>(true);
}

void CloseInventory() {
    if (WeaponSwitch* weapons = Find<WeaponSwitch>()) weapons->CloseInventory();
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

const ItemType kAddItemsStock[] = {
    ItemType::Wood,  ItemType::Stone,   ItemType::Iron,    ItemType::Flower,     ItemType::Bottle,
    ItemType::Campfire, ItemType::AnimalSkin, ItemType::Charcoal, ItemType::Flint, ItemType::Fiber,
    ItemType::FirstAidAdd, ItemType::BWall, ItemType::BWallWD, ItemType::BWallWW, ItemType::BTable,
    ItemType::BTableM, ItemType::BTableS, ItemType::BStair, ItemType::Bottle, ItemType::Axe,
    ItemType::Knife, ItemType::Bow,    ItemType::Sword,   ItemType::Arrow,      ItemType::BRoof,
    ItemType::BTorch, ItemType::Sword,
};
static_assert(std::size(kAddItemsStock) == 27);  // bottles and swords come twice

}  // namespace

void GameController::DescribeItemActions(engine::ClassBuilder<GameController>& c) {
    c.Field("sndEat", &GameController::sndEat);
    c.Field("sndFry", &GameController::sndFry);
    c.Method("UseItem", &GameController::UseItem);
    c.Method("Cook", &GameController::Cook);
    c.Method("AddEnergy", &GameController::AddEnergy);
    c.Method("AddItems", &GameController::AddItems);
    c.Method("LoadStartingLoots", &GameController::LoadStartingLoots);
}

// ---------------------------------------------------------------- grants and removals

void GameController::LootTheItem(ItemType type, int count) {
    Inventory* store = Inventory::PlayerInventory();
    if (store == nullptr) {
        engine::Log::ErrorAt(this, "No player's inventory store to put {0} of {1} in", count, ItemTypeName(type));
        return;
    }
    store->AddItem(type, count);  // a count of 0 or less only logs; the line below is still written
    RefreshRecipeWidgets();
    survival::JournalLine::Add(engine::Log::FormatRuntime(lootPhraseFormat, DisplayName(this, type)), true);
}

bool GameController::ConsumeItem(ItemType type) {
    Inventory* store = Inventory::PlayerInventory();
    return store != nullptr && store->RemoveItem(type, 1) > 0;
}

void GameController::LoadStartingLoots() {
    LootTheItem(ItemType::Fists, 1);
    Equip(ItemType::Fists);
}

void GameController::AddItems() {
    for (ItemType type : kAddItemsStock) LootTheItem(type, 1);
    engine::Log::InfoAt(this, "<color=green>AddItems Ok...</color>");
}

void GameController::AddEnergy(int x) {
    if (playerData) playerData->energyCurrent += static_cast<float>(x);
}

// ---------------------------------------------------------------- using

void GameController::Use(ItemType itemType) {
    Inventory* store = Inventory::PlayerInventory();
    InventoryItem held;
    if (store == nullptr || !store->TryGetItem(itemType, held) || held.count <= 0) {
        engine::Log::ErrorAt(this, "Player does not have {0}", ItemTypeName(itemType));
        return;
    }
    const ItemStats* record = RecordOf(this, itemType);
    if (record == nullptr) return;
    switch (record->usingType) {
        case ItemUsingType::Equip: Equip(itemType); break;
        case ItemUsingType::Eat: Eat(itemType); break;
        // Pieces and the campfire: used from the hot bar they are placed like any placing widget does.
        case ItemUsingType::Use: UseItem(static_cast<int>(itemType)); break;
        default:
            engine::Log::ErrorAt(this, "Interaction not available: {0} for {1}", ItemUsingTypeName(record->usingType),
                                 ItemTypeName(itemType));
            break;
    }
}

void GameController::Equip(ItemType type) {
    if (EquipmentSlot* slot = Find<EquipmentSlot>()) {
        if (Inventory* equipped = slot->EquippedStore()) {
            equipped->Clear();
            equipped->AddItem(type, 1);
        }
    }
    if (WeaponSwitch* weapons = Find<WeaponSwitch>()) weapons->ChangeWeaponTo(type);
}

void GameController::Eat(ItemType type) {
    const ItemStats* record = RecordOf(this, type);
    const auto* food = dynamic_cast<const FoodStats*>(record);
    if (food == nullptr || !ConsumeItem(type)) return;
    if (playerData) {
        playerData->ChangeStats(static_cast<float>(food->healingAmount), static_cast<float>(food->energyAmount),
                                static_cast<float>(food->fulnessAmount), static_cast<float>(food->oxygenAmount),
                                static_cast<float>(food->waterAmount));
    }
    PlayIfSet(sndEat);
}

void GameController::CraftItem(const crafting::CraftingRecipe& craftingRecipe) {
    // The recipes window offers only makeable recipes; a short ingredient does not stop the rest.
    for (const crafting::CraftingIngredient& ingredient : craftingRecipe.ingredients) {
        for (int i = 0; i < ingredient.count; ++i) ConsumeItem(ingredient.type);
    }
    LootTheItem(craftingRecipe.result, 1);
}

void GameController::Cook() {
    Inventory* store = Inventory::PlayerInventory();
    if (!canCook || store == nullptr || !store->HasItem(ItemType::Meat)) return;
    LootTheItem(ItemType::FriedMeat, 1);
    ConsumeItem(ItemType::Meat);
    CloseInventory();
    PlayIfSet(sndFry);
}

// ---------------------------------------------------------------- placing

void GameController::UseItem(int type) { CreateItem(static_cast<ItemType>(type)); }

void GameController::CreateItem(ItemType type) {
    const ItemStats* record = RecordOf(this, type);
    if (record == nullptr || !pltr) return;
    if (!engine::Physics::Raycast(pltr->Position(), glm::vec3(0.0f, -1.0f, 0.0f), hitInfo, engine::Physics::Infinity,
                                  kBelowPlayerMask)) {
        return;  // nothing below the player to put it on
    }
    const engine::Template& go = record->itemTemplate;
    if (!go) return;  // a kind without a world object places nothing
    CreateObject(record->type, go, TemplateRotation(go), glm::vec3(0.0f), false, 1);
}

engine::SceneObject* GameController::CreateObject(ItemType it, const engine::Template& go, const glm::quat& q,
                                                  const glm::vec3& /*voffset*/, bool /*isBuild*/, int type) {
    BuildingPlacer* placer = creatorTr ? creatorTr->GetSceneObject().GetComponent<BuildingPlacer>() : nullptr;
    if (placer == nullptr) {
        // A parked copy with nobody to place it would only lie out of sight for good.
        engine::Log::WarningAt(this, "No building placer on \"Creator\" to place {0}", ItemTypeName(it));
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
