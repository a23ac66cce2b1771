/*
 * Answers questions about an item kind from the records the scene's catalogue holds in its arrays.
 * The first lookup fills the dictionary and later ones reuse it; a kind given as text is turned
 * into an ItemType first and then goes the same way. The wiring step provides the component, so
 * later steps can already ask for it.
 */
#include "records/ItemsSetup.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "services/GameServices.h"

#include <stdexcept>

namespace records {
ENGINE_COMPONENT(ItemsSetup, "ItemsSetup") {
    c.Field("weapons", &ItemsSetup::weapons);
    c.Field("foods", &ItemsSetup::foods);
    c.Field("others", &ItemsSetup::others);
    c.Field("recipes", &ItemsSetup::recipes);
}

ItemsSetup* ItemsSetup::Instance() { return services::Get<ItemsSetup>(); }

GAME_SERVICES_WIRING(services::WiringStep::Catalogue, "records") { s.Provide(services::FindToWire<ItemsSetup>()); }

const ItemsDictionary& ItemsSetup::itemsDictionary() {
    if (_itemsDictionary) return *_itemsDictionary;
    // Stored before the fill: when a duplicate stops it, what was added stays usable.
    _itemsDictionary = std::make_unique<ItemsDictionary>();
    // One try covers the three loops, so the first duplicate ends the whole fill: a repeat in
    // foods leaves the remaining foods and all of others without a record.
    try {
        for (ItemStats& r : weapons) _itemsDictionary->Add(r);
        for (FoodStats& r : foods) _itemsDictionary->Add(r);
        for (ItemStats& r : others) _itemsDictionary->Add(r);
    } catch (const std::invalid_argument& e) {
        engine::Log::ErrorAt(this, "{0}", e.what());
    }
    return *_itemsDictionary;
}

std::string ItemsSetup::GetName(ItemType type) { return itemsDictionary()[type].itemName; }

engine::Sprite ItemsSetup::GetItemSprite(ItemType type) { return itemsDictionary()[type].inventoryItemSprite; }

ItemType ItemsSetup::GetType(std::string_view type) { return ItemTypeFromName(type).value_or(ItemType::Fists); }

engine::Template ItemsSetup::GetTemplate(std::string_view type) { return itemsDictionary()[GetType(type)].itemTemplate; }

}  // namespace records
